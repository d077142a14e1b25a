/*
 * Drives coroutines from the player loop. Start takes over a routine's frame and runs its first
 * step; Step resumes the frame, then records what it yielded as a wait. The two Resume passes ask
 * Ready which waits are over, except that routines waiting on another are normally resumed by
 * Finish as soon as that one ends. The shared RoutineState outlives the frame, so handles can
 * still be asked about a routine that has ended.
 */
#include "platform/tasks/Routine.h"

#include <algorithm>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"

namespace engine {

// False for an empty handle, so code that waits on a handle must test IsEmpty as well, as Ready
// does.
bool RoutineHandle::IsDone() const { return _state && _state->done; }
bool RoutineHandle::WasStopped() const { return _state && _state->stopped; }
void RoutineHandle::Stop() const {
    if (_state && Engine::Exists()) RoutineScheduler::Of(Engine::Get()).Stop(_state);
}

// Behaviour's routine methods live here, with the scheduler they talk to.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("Routine '" + TypeName() + "' couldn't be started because the game object '" + GetName() +
                   "' is inactive!");
        // The unstarted routine is destroyed with the parameter, and the caller gets an empty
        // handle.
        return {};
    }
    return RoutineScheduler::Of(Engine::Get()).Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle.State() && Engine::Exists()) RoutineScheduler::Of(Engine::Get()).Stop(handle.State());
}

void Behaviour::StopAllRoutines() {
    if (Engine::Exists()) RoutineScheduler::Of(Engine::Get()).StopAllOf(this);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Ends the routines without stepping their waiters, unlike Finish.
void RoutineScheduler::Clear() {
    auto running = std::move(_running);
    _running.clear();
    for (auto& s : running) {
        if (s->frame) {
            s->frame.destroy();
            s->frame = {};
        }
        s->done = true;
        s->stopped = true;
        // A waiter's wait can hold a handle to this state while this list holds the waiter;
        // clearing it breaks that ownership cycle.
        s->waiters.clear();
        s->nested.reset();
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    if (!routine.IsValid()) return {};
    auto state = std::make_shared<RoutineState>();
    // From here the scheduler owns the frame and must destroy it, in Finish or Clear.
    state->frame = routine.Release();
    if (host) {
        state->host = Ref<Behaviour>(host);
        state->hosted = true;
        state->hostDescription = host->TypeName() + " on '" + host->GetName() + "'";
    } else {
        state->hostDescription = "engine routine";
    }
    // Listed before the first step, so that a routine ending within that step is removed by
    // Finish. The returned handle may therefore already be done.
    _running.push_back(state);
    Step(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->stopped = true;
    // A routine started by yielding it belongs to its parent.
    if (auto nested = std::move(state->nested)) Stop(nested);
    // A coroutine frame must not be destroyed while it is executing.
    if (state->running) return; // the step in progress ends it when it yields
    Finish(state);
}

void RoutineScheduler::StopAllOf(const Behaviour* host) {
    // Collected first because Stop removes entries from _running, which would upset the loop.
    // Hosted routines whose host reference is empty are gathered too, whichever behaviour started
    // them.
    std::vector<std::shared_ptr<RoutineState>> victims;
    for (auto& s : _running)
        if (s->hosted && !s->done && (s->host.Get() == host || s->host.IsEmpty())) victims.push_back(s);
    for (auto& s : victims) Stop(s);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    // Set before the frame is destroyed, so a local's destructor that stops this routine again
    // finds it already done.
    state->done = true;
    if (state->frame) {
        auto frame = state->frame;
        state->frame = {};
        frame.destroy();
    }
    // Removed before the waiters run, since their steps may start or end other routines.
    std::erase(_running, state);
    // Routines waiting on this one go on at once.
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& w : waiters)
        if (!w->done && !w->running) Step(w);
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    if (state->hosted) {
        Behaviour* host = state->host.Get();
        // An inactive object ends its routine when the next step is due, not at the moment it is
        // deactivated.
        if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
            Stop(state);
            return;
        }
    }
    auto frame = state->frame;
    // The promise lives inside the frame, so it must not be touched once Finish has run; the paths
    // below that finish the routine return at once.
    auto& promise = frame.promise();
    // Drops what the last wait left behind, so a nested routine found after the resume comes from
    // this step.
    promise.nested.reset();
    state->nested.reset();
    state->running = true;
    frame.resume();
    state->running = false;

    // Tested before frame.done(), because a routine that threw is also at its final suspend point
    // and would otherwise pass as finished normally. Its waiters go on as after a normal end.
    if (promise.error) {
        auto error = promise.error;
        promise.error = nullptr;
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        const std::string message = "Routine of " + state->hostDescription + " failed: " + what;
        Log::Error(message);
        if (Engine::Exists()) Engine::Get().callbackFailed.Invoke(message);
        Finish(state);
        return;
    }
    if (state->stopped || frame.done()) {
        Finish(state);
        return;
    }

    state->wait = promise.wait;
    // Ready compares this with the current frame to hold back a second step in the frame pass.
    state->yieldFrame = Engine::Exists() ? Engine::Get().TimeValues().frameCount : 0;
    if (promise.nested) {
        auto nested = std::move(promise.nested);
        Behaviour* host = state->hosted ? state->host.Get() : nullptr;
        // The child takes its first step inside this call. If it ends there, nested stays empty
        // and this routine resumes in a later frame pass.
        RoutineHandle child = Start(host, std::move(*nested));
        state->wait = child;
        if (child.State() && !child.State()->done) state->nested = child.State();
    }
    if (auto* seconds = std::get_if<WaitForSeconds>(&state->wait)) {
        // The deadline is absolute: 1.5 s yielded at time 10 gives 11.5. It uses scaled time, the
        // branch below real time.
        state->waitUntil = Time::timeAsDouble() + seconds->seconds;
    } else if (auto* real = std::get_if<WaitForSecondsRealtime>(&state->wait)) {
        state->waitUntil = Time::realtimeSinceStartupAsDouble() + real->seconds;
    } else if (auto* handle = std::get_if<RoutineHandle>(&state->wait)) {
        // Only an unfinished routine gets a waiter, since Finish goes through that list just once.
        if (handle->State() && !handle->State()->done) handle->State()->waiters.push_back(state);
    }
}

bool RoutineScheduler::Ready(const std::shared_ptr<RoutineState>& s, bool endOfFrame) const {
    const int frame = Engine::Get().TimeValues().frameCount;
    // Skips the frame test below, so a routine that yields WaitForEndOfFrame during a frame can
    // resume at the end of that same frame.
    if (endOfFrame) return std::holds_alternative<WaitForEndOfFrame>(s->wait);
    if (std::holds_alternative<WaitForEndOfFrame>(s->wait)) return false;
    // A routine that yielded in frame 7 is ready in frame 8 at the earliest, even with a wait of
    // zero seconds.
    if (s->yieldFrame >= frame) return false;
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<W, WaitForSeconds>) {
                // The margin of a microsecond keeps rounding in the summed time from costing an
                // extra frame: with a deadline of 11.5, a time of 11.4999995 is enough.
                return Time::timeAsDouble() + 1e-6 >= s->waitUntil;
            } else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>) {
                return Time::realtimeSinceStartupAsDouble() + 1e-6 >= s->waitUntil;
            } else if constexpr (std::is_same_v<W, std::shared_ptr<CustomYieldInstruction>>) {
                // A null condition counts as met.
                return !w || !w->KeepWaiting();
            } else if constexpr (std::is_same_v<W, RoutineHandle>) {
                // A handle that was already finished when yielded resumes on the next frame.
                return w.IsEmpty() || w.IsDone();
            } else {
                return false;
            }
        },
        s->wait);
}

void RoutineScheduler::ResumeFrameWaits() {
    // Routines started during this pass wait for the next one.
    auto snapshot = _running;
    for (auto& s : snapshot) {
        // An earlier step in this pass may have ended this routine; the snapshot's shared pointer
        // keeps its state readable.
        if (s->done || s->running) continue;
        bool ready = false;
        try {
            // A custom condition runs caller code here and may throw; that ends only this routine
            // and lets the pass go on.
            ready = Ready(s, false);
        } catch (const std::exception& e) {
            Log::Error("Routine of " + s->hostDescription + ": wait condition failed: " + e.what());
            Finish(s);
            continue;
        }
        if (ready) Step(s);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    // The snapshot holds each routine once, so one that yields WaitForEndOfFrame again when
    // stepped here waits for the next pass. No guard against exceptions is needed around Ready,
    // which asks no custom condition in this mode.
    auto snapshot = _running;
    for (auto& s : snapshot)
        if (!s->done && !s->running && Ready(s, true)) Step(s);
}

} // namespace engine
