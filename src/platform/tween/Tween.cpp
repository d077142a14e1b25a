/*
 * Moves tweens along their time line and backs the chainable handle that game code holds. Each
 * frame Advance uses up the delay, starts the tween through EnsureStarted and passes the new
 * position to the core Goto, which splits it into a loop index and a time within that loop,
 * applies the value and then fires callbacks. Callbacks and setters may kill the tween, so active
 * is checked again after they run. The running counter holds back ReleaseFunctions while such code
 * is on the stack.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/engine/basics/Log.h"

namespace engine {
namespace detail {

float TweenCore::FullDuration(bool finiteLoops) const {
    const float loop = LoopDuration();
    if (loops < 0) return finiteLoops ? loop : std::numeric_limits<float>::infinity();
    // A loop count of 0 still plays once: with 2 s loops, 0 gives 2 s and 3 gives 6 s.
    return loop * static_cast<float>(std::max(loops, 1));
}

void TweenCore::Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    // A kill inside fn must not clear the std::function that is still executing. While this count
    // is above zero DoKill skips the release, and whichever call brings it back to zero does it.
    ++running;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in tween ") + what + " callback: " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in tween ") + what + " callback");
    }
    if (--running == 0 && !active) ReleaseFunctions();
}

void TweenCore::ReleaseFunctions() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = onPlay = onPause = nullptr;
}

bool TweenCore::SafeApply(float t, int completedLoops, bool backwards) {
    ++running;
    try {
        Apply(t, completedLoops, backwards);
    } catch (const std::exception& e) {
        // A setter that throws would throw every frame: stop the tween.
        Log::Error(std::string("Exception in tween setter, tween killed: ") + e.what());
        // The count is still above zero here, so DoKill only marks the tween dead; the functions
        // are released further down.
        DoKill(false);
    } catch (...) {
        Log::Error("Exception in tween setter, tween killed");
        DoKill(false);
    }
    if (--running == 0 && !active) ReleaseFunctions();
    return active;
}

float TweenCore::EasedProgress(float t) const {
    const float d = LoopDuration();
    // A loop without length counts as finished, which also avoids dividing by zero.
    const float p = d > 0 ? std::clamp(t / d, 0.0f, 1.0f) : 1.0f;
    if (hasCurve) {
        if (curve.Length() == 0) return p;
        // Progress is stretched over the curve's own time span: with the last key at time 2,
        // halfway through the loop reads the curve at 1.
        return curve.Evaluate(p * curve.Keys().back().time);
    }
    return EaseFunctions::Evaluate(ease == Ease::Unset ? Ease::OutQuad : ease, p, overshoot, period);
}

void TweenCore::EnsureStarted() {
    if (startedUp) return;
    // Set before Startup so that a nested call cannot start the tween a second time.
    startedUp = true;
    ++running;
    try {
        Startup();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in tween start, tween killed: ") + e.what());
        DoKill(false);
    }
    if (--running == 0 && !active) ReleaseFunctions();
    if (!active) return;
    Call(onStart, "OnStart");
}

bool TweenCore::Advance(float dt) {
    if (!active) return false;
    if (!TargetAlive()) {
        // The object it animates is gone: nothing left to call back into.
        active = false;
        playing = false;
        if (running == 0) ReleaseFunctions();
        return false;
    }
    if (!playing || completed) return true;
    if (!(dt >= 0)) dt = 0; // NaN or negative frame time
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return true;
        // Only the time left over after the delay moves the playhead. With a delay of 0.5, 0.45
        // already waited and a frame of 0.1, the tween starts 0.05 s in.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    EnsureStarted();
    if (!active) return false;
    // Read after EnsureStarted, because a speed-based tween only learns its real duration in
    // Startup.
    const float loopDuration = LoopDuration();
    // Incremental loops are left out because their value depends on the absolute loop index.
    if (loops < 0 && loopType != LoopType::Incremental && loopDuration > 0 && position > 4096 * loopDuration) {
        // An endless tween would lose float precision over hours: drop whole yoyo pairs of loops.
        const float pairs = std::floor(position / (2 * loopDuration));
        // With 1 s loops, position 4097.5 holds 2048 pairs, so it becomes 1.5 and the loop count
        // drops from 4097 to 1. Removing pairs keeps the loop index odd or even, and so the yoyo
        // direction.
        position -= pairs * 2 * loopDuration;
        completedLoopsSeen = std::max(0, completedLoopsSeen - 2 * static_cast<int>(pairs));
    }
    Goto(position + dt, true);
    return active;
}

// Sets the playhead, applies the value, then reports in a fixed order: OnUpdate, OnStepComplete
// for each newly finished loop, OnComplete, and finally the automatic kill. It returns early as
// soon as one of these leaves the tween dead.
void TweenCore::Goto(float to, bool fireCallbacks) {
    if (!active) return;
    const float loopDuration = LoopDuration();
    const float full = FullDuration();
    // Written as a negated test so that NaN also lands on 0.
    if (!(to >= 0)) to = 0;
    int loopIndex = 0;
    float t = 0;
    bool atEnd = false;
    if (loopDuration <= 0) {
        // Zero length: every loop is over at once.
        to = 0;
        atEnd = true;
        loopIndex = std::max(loops, 1) - 1;
        if (loops < 0) loopIndex = 0;
    } else if (to >= full) {
        to = full;
        atEnd = true;
        // The exact end belongs to the last loop at its full time. Two 1 s loops at position 2
        // give index 1 and t 1; plain division would give index 2 and t 0, a jump back to the
        // start value.
        loopIndex = std::max(loops, 1) - 1;
        t = loopDuration;
    } else {
        const float index = std::floor(to / loopDuration);
        // Capped before the cast, since converting a float too large for int is undefined.
        loopIndex = static_cast<int>(std::min(index, 1e9f));
        t = to - index * loopDuration;
    }
    position = to;
    // Stored before the value is applied, so that an Apply override can read it.
    firing = fireCallbacks;
    const bool backwards = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    // Odd yoyo loops run the time in reverse: with 2 s loops, position 2.5 is loop 1 at t 0.5 and
    // applies time 1.5.
    if (!SafeApply(backwards ? loopDuration - t : t, loopIndex, backwards)) return;
    if (!atEnd && completed) completed = false;
    if (fireCallbacks) {
        Call(onUpdate, "OnUpdate");
        if (!active) return;
    }
    const int stepsDone = atEnd ? (loops < 0 ? loopIndex + 1 : std::max(loops, 1)) : loopIndex;
    // After a jump backwards the count drops too, so loops played again report their steps again.
    if (completedLoopsSeen > stepsDone) completedLoopsSeen = stepsDone;
    int guard = 0;
    while (completedLoopsSeen < stepsDone) {
        ++completedLoopsSeen;
        if (fireCallbacks) {
            Call(onStepComplete, "OnStepComplete");
            if (!active) return;
        }
        // Bounds the work when one move crosses a huge number of tiny loops; the remaining steps
        // are counted without a callback.
        if (++guard > 1000) { completedLoopsSeen = stepsDone; break; }
    }
    // The completed flag keeps OnComplete from firing again while the tween stays at its end.
    if (atEnd && loops >= 0 && !completed) {
        completed = true;
        if (fireCallbacks) {
            Call(onComplete, "OnComplete");
            if (!active) return;
        }
        // A sequenced tween stays alive, because its sequence drives it. OnKill fires here even
        // when fireCallbacks is false.
        if (autoKill && !sequenced) DoKill(true);
    }
}

void TweenCore::DoComplete(bool withCallbacks) {
    if (!active || completed) return;
    if (!TargetAlive()) {
        active = false;
        playing = false;
        if (running == 0) ReleaseFunctions();
        return;
    }
    // Completing skips whatever is left of the delay.
    delayElapsed = delay;
    if (!startedUp) {
        startedUp = true;
        Startup();
        if (!active) return;
        if (withCallbacks) Call(onStart, "OnStart");
        if (!active) return;
    }
    if (loops < 0) {
        // Endless: finish the loop it is in, then stop there.
        const float d = LoopDuration();
        const int loopIndex = d > 0 ? static_cast<int>(std::floor(position / d)) : 0;
        const bool backwards = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
        // A backward yoyo loop ends at its start value, hence time 0.
        if (!SafeApply(backwards ? 0 : d, loopIndex, backwards)) return;
        completed = true;
        if (withCallbacks) Call(onComplete, "OnComplete");
        if (active && autoKill && !sequenced) DoKill(true);
        return;
    }
    // Goto may already have killed the tween when auto-kill is on, so active is tested again
    // below.
    Goto(FullDuration(), withCallbacks);
    if (active && !completed) {
        // Callbacks were off: Goto marked nothing.
        completed = true;
    }
    if (active && autoKill && !sequenced) DoKill(true);
}

void TweenCore::DoKill(bool fireOnKill) {
    if (!active) return;
    // Cleared before OnKill runs, so a Kill from inside that callback returns at once and OnKill
    // fires only once.
    active = false;
    playing = false;
    if (fireOnKill) Call(onKill, "OnKill");
    // Needed when no OnKill is set, since Call then returns before its own release.
    if (running == 0) ReleaseFunctions();
}

} // namespace detail

namespace {
// Gate for the control methods: a dead or empty handle is refused silently, a sequence child with
// a warning.
bool Controllable(const std::shared_ptr<detail::TweenCore>& core, const char* what) {
    if (!core || !core->active) return false;
    if (core->sequenced) {
        Log::Warning(std::string("Tween.") + what + ": the tween plays inside a sequence; control the sequence instead");
        return false;
    }
    return true;
}
} // namespace

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (!IsActive()) return *this;
    if (ease == Ease::INTERNAL_Custom && _core->hasCurve) return *this; // keeps the curve given earlier
    _core->ease = ease;
    _core->hasCurve = false;
    _core->overshoot = overshootOrAmplitude;
    _core->period = period;
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (!IsActive()) return *this;
    _core->ease = Ease::INTERNAL_Custom;
    _core->hasCurve = true;
    _core->curve = curve;
    return *this;
}

Tween& Tween::SetEase(Ease ease, const AnimationCurve& curve) {
    if (ease == Ease::Unset || ease == Ease::INTERNAL_Custom) return SetEase(curve);
    // The ease takes the default overshoot and period here, and any earlier curve is dropped.
    return SetEase(ease);
}

Tween& Tween::SetDelay(float seconds) {
    // Negative, infinite and NaN delays all become 0.
    if (IsActive()) _core->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!IsActive()) return *this;
    // Any negative count is stored as -1, the endless marker, and 0 becomes 1.
    _core->loops = loops < 0 ? -1 : std::max(loops, 1);
    _core->loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (IsActive()) _core->relative = relative;
    return *this;
}

Tween& Tween::From(bool isRelative) {
    if (!IsActive()) return *this;
    if (_core->startedUp) {
        Log::Warning("Tween.From: the tween has already started");
        return *this;
    }
    // MakeFrom runs the user's setter, which may reset this handle; the local copy keeps the core
    // alive until the call returns.
    auto keep = _core;
    keep->MakeFrom(isRelative);
    return *this;
}

Tween& Tween::SetOptions(AxisConstraint axes, bool snapping) {
    if (IsActive()) _core->SetOptions(static_cast<int>(axes), snapping);
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    if (IsActive()) _core->updateType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) { return SetUpdate(unscaledTime ? UpdateType::Unscaled : UpdateType::Normal); }

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (IsActive()) _core->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (IsActive()) _core->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (IsActive()) _core->target = target;
    return *this;
}

Tween& Tween::SetLink(Object* object) {
    if (!IsActive()) return *this;
    // A null object removes the link, so TargetAlive then reports true.
    _core->hasLink = object != nullptr;
    _core->link = Ref<Object>(object);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (IsActive()) _core->id = std::move(id);
    return *this;
}

Tween& Tween::SetCallback(std::function<void()> detail::TweenCore::*slot, std::function<void()> fn) {
    // There is one slot per event, so a new callback replaces the earlier one.
    if (IsActive()) (*_core).*slot = std::move(fn);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onStart, std::move(fn)); }
Tween& Tween::OnPlay(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onPlay, std::move(fn)); }
Tween& Tween::OnPause(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onPause, std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onUpdate, std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onStepComplete, std::move(fn)); }
Tween& Tween::OnComplete(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onComplete, std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { return SetCallback(&detail::TweenCore::onKill, std::move(fn)); }

void Tween::Pause() {
    if (!Controllable(_core, "Pause") || !_core->playing) return;
    // Changed before the callback, so OnPause already sees the tween as paused.
    _core->playing = false;
    auto keep = _core;
    keep->Call(keep->onPause, "OnPause");
}

void Tween::Play() {
    if (!Controllable(_core, "Play") || _core->playing) return;
    _core->playing = true;
    auto keep = _core;
    keep->Call(keep->onPlay, "OnPlay");
}

void Tween::TogglePause() {
    if (IsPlaying()) Pause();
    else Play();
}

void Tween::Restart(bool includeDelay) {
    if (!Controllable(_core, "Restart")) return;
    auto keep = _core;
    // Marking the delay as fully waited is what skips it.
    keep->delayElapsed = includeDelay ? 0 : keep->delay;
    keep->completed = false;
    keep->completedLoopsSeen = 0;
    // A started tween must write its start value back. One that has not started has no start value
    // yet, so only the position is reset.
    if (keep->startedUp) keep->Goto(0, false);
    else keep->position = 0;
    keep->Rewind();
    // The setter run by Goto may have killed the tween.
    if (keep->active) keep->playing = true;
}

void Tween::Complete(bool withCallbacks) {
    if (!Controllable(_core, "Complete")) return;
    auto keep = _core;
    keep->DoComplete(withCallbacks);
}

void Tween::Kill(bool complete) {
    if (!_core || !_core->active) return;
    if (_core->sequenced) {
        // Called only for its warning.
        Controllable(_core, "Kill");
        return;
    }
    auto keep = _core;
    if (complete) keep->DoComplete(true);
    // Does nothing if completing already killed the tween; with auto-kill off, this is the call
    // that ends it.
    keep->DoKill(true);
}

void Tween::Goto(float position, bool andPlay) {
    if (!Controllable(_core, "Goto")) return;
    auto keep = _core;
    keep->delayElapsed = keep->delay;
    if (!keep->startedUp) {
        // Start values must be read before the first Apply. Marking the tween started here means a
        // later Advance will not start it again, so OnStart does not fire on this path.
        keep->startedUp = true;
        keep->Startup();
    }
    keep->Goto(position, false);
    if (keep->active && andPlay) keep->playing = true;
}

float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0;
    return includeLoops ? _core->FullDuration() : _core->LoopDuration();
}

float Tween::Elapsed(bool includeLoops) const {
    if (!_core) return 0;
    if (includeLoops) return _core->position;
    const float d = _core->LoopDuration();
    if (d <= 0) return 0;
    // At the end the remainder below would be 0. With 2 s loops, position 5 reads 1, but a tween
    // completed at 6 reads 2.
    if (_core->completed) return d;
    return _core->position - std::floor(_core->position / d) * d;
}

int Tween::CompletedLoops() const { return _core ? _core->completedLoopsSeen : 0; }

} // namespace engine
