#include "platform/engine/runtime/Engine.h"

#include <algorithm>

#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
std::vector<std::function<void()>>& ShutdownHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
std::vector<Engine::HooksMaker>& HooksMakers() {
    static std::vector<Engine::HooksMaker> makers;
    return makers;
}
} // namespace

void Engine::AddShutdownHook(std::function<void()> hook) { ShutdownHooks().push_back(std::move(hook)); }

void Engine::AddHooks(HooksMaker maker) {
    if (maker) HooksMakers().push_back(std::move(maker));
}

template <typename F> void Engine::ForEachHooks(const char* stage, F&& fn) {
    for (std::size_t i = 0; i < _hooks.size(); ++i) {
        try {
            fn(*_hooks[i]);
        } catch (const std::exception& e) {
            const std::string message = std::string("Exception in engine hooks (") + stage + "): " + e.what();
            Log::Error(message);
            callbackFailed.Invoke(message);
        }
    }
}

EngineHooks* Engine::InstallHooks(std::unique_ptr<EngineHooks> hooks) {
    if (!hooks) return nullptr;
    EngineHooks* installed = hooks.get();
    _hooks.push_back(std::move(hooks));
    try {
        installed->ClockChanged(_clock.get());
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in engine hooks (clock): ") + e.what());
    }
    return installed;
}

void Engine::NotifyHostStopped(const Behaviour* behaviour) {
    ForEachHooks("host stopped", [behaviour](EngineHooks& h) { h.HostStopped(behaviour); });
}

Engine::Engine(EngineSettings settings) {
    if (g_engine) Log::Error("Engine: a second engine was created while one exists; the new one takes over");
    g_engine = this;
    Time::s_values = &_time;
    _time.fixedDeltaTime = settings.fixedDeltaTime;
    _time.maximumDeltaTime = settings.maximumDeltaTime;
    if (settings.manualStep > 0)
        _clock = std::make_unique<ManualClock>(settings.manualStep);
    else
        _clock = std::make_unique<RealClock>();
    _scenes = std::make_unique<SceneManager>();
    for (auto& maker : HooksMakers())
        InstallHooks(maker(*this));
}

bool Engine::UseManualClock(double step) {
    if (_time.frameCount > 0 || !(step > 0)) return false;
    _clock = std::make_unique<ManualClock>(step);
    Clock* clock = _clock.get();
    ForEachHooks("clock", [clock](EngineHooks& h) { h.ClockChanged(clock); });
    return true;
}

Engine::~Engine() {
    // Scenes first (components may still talk to servers and services in their destroy
    // callbacks), then the shutdown hooks (the game's services forget their instances only
    // once nothing in a scene can ask for them again), then routines and suspended tasks,
    // then the servers in reverse order of creation. The hooks go last, so code that runs
    // while a server shuts down still finds them.
    ForEachHooks("before scenes close", [](EngineHooks& h) { h.BeforeScenesClose(); });
    _scenes->Clear();
    ForEachHooks("after scenes close", [](EngineHooks& h) { h.AfterScenesClose(); });
    for (auto& hook : ShutdownHooks()) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Error(std::string("Engine: shutdown hook failed: ") + e.what());
        }
    }
    _scenes->Clear();
    ForEachHooks("shutdown", [](EngineHooks& h) { h.Shutdown(); });
    // A server's slot is emptied before the server goes, so FindServer never hands out a dead
    // one to code that runs while later servers shut down.
    while (!_serverOrder.empty()) {
        void* last = dynamic_cast<void*>(_serverOrder.back().get());
        for (void*& slot : _serverSlots)
            if (slot == last) slot = nullptr;
        _serverOrder.pop_back();
    }
    _serverSlots.clear();
    ForEachHooks("clock", [](EngineHooks& h) { h.ClockChanged(nullptr); });
    while (!_hooks.empty()) _hooks.pop_back();
    if (g_engine == this) g_engine = nullptr;
    if (Time::s_values == &_time) Time::s_values = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        Log::Error("Engine: used before an engine was created");
        std::abort();
    }
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::ReportDuplicateServer(const char* type) {
    Log::Error(std::string("Engine: a second server of type ") + type + " was refused; the first one stays");
}

std::size_t Engine::NextServerSlot() {
    static std::size_t next = 0;
    return next++;
}

void Engine::ReportCallbackFailure(const Component* component, const char* callback, const char* what) {
    std::string message = std::string(what ? "Exception in " : "Unknown exception in ") + callback + " of " +
                          (component ? component->TypeName() + " on '" + component->GetName() + "'"
                                     : std::string("engine"));
    if (what) message += std::string(": ") + what;
    Log::Error(message);
    if (g_engine) g_engine->callbackFailed.Invoke(message);
}

Engine::SystemId Engine::AddSystem(LoopPhase phase, std::string name, std::function<void()> fn) {
    const SystemId id = _nextSystemId++;
    _systems.push_back({id, phase, std::move(name), std::move(fn)});
    return id;
}

void Engine::RemoveSystem(SystemId id) {
    if (_systemPassDepth > 0) {
        for (auto& s : _systems)
            if (s.id == id && !s.removed) {
                s.removed = true;
                _systemsRemoved = true;
            }
        return;
    }
    std::erase_if(_systems, [id](const System& s) { return s.id == id; });
}

void Engine::RunSystems(LoopPhase phase) {
    // A system may add or remove systems while it runs. Each runs in place, without a copy, so
    // a pass allocates nothing: systems added during the pass (higher ids) wait for the next
    // one, removed ones are skipped, and the removals are carried out once no pass runs.
    struct Pass {
        Engine& engine;
        explicit Pass(Engine& e) : engine(e) { ++engine._systemPassDepth; }
        ~Pass() {
            if (--engine._systemPassDepth > 0 || !engine._systemsRemoved) return;
            engine._systemsRemoved = false;
            std::erase_if(engine._systems, [](const System& s) { return s.removed; });
        }
    } pass(*this);
    const SystemId last = _nextSystemId - 1;
    for (std::size_t i = 0; i < _systems.size() && _systems[i].id <= last; ++i) {
        System& system = _systems[i];
        if (system.phase != phase || system.removed || !system.fn) continue;
        try {
            system.fn();
        } catch (const std::exception& e) {
            const std::string message = "Exception in engine system " + system.name + ": " + e.what();
            Log::Error(message);
            callbackFailed.Invoke(message);
        }
    }
}

namespace {
constexpr unsigned LoopListCallbacks[] = {0, UpdateCallback, FixedUpdateCallback, LateUpdateCallback};
} // namespace

void Engine::RegisterEnabled(Behaviour* b) {
    if (b->_loopSlots[AllList] >= 0) return;
    for (int list = 0; list < LoopListCount; ++list) {
        if (list != AllList && !(b->_callbacks & LoopListCallbacks[list])) continue;
        auto& entries = _loopLists[list].entries;
        b->_loopSlots[list] = static_cast<int>(entries.size());
        entries.push_back({b, b->_started});
    }
}

void Engine::UnregisterEnabled(Behaviour* b) {
    if (b->_loopSlots[AllList] < 0) return;
    for (int list = 0; list < LoopListCount; ++list) {
        const int slot = b->_loopSlots[list];
        b->_loopSlots[list] = -1;
        if (slot < 0) continue;
        LoopListEntries& l = _loopLists[list];
        if (slot < static_cast<int>(l.entries.size()) && l.entries[slot].behaviour == b) {
            l.entries[slot] = {};
            ++l.holes;
        }
    }
}

int Engine::EnabledBehaviourCount() const {
    return static_cast<int>(_loopLists[AllList].entries.size()) - _loopLists[AllList].holes;
}

template <typename F> void Engine::ForEachEnabled(LoopList list, F&& fn) {
    // Behaviours enabled during the pass wait for the next one; ones disabled are skipped, and
    // ones whose type has no callback of this pass are not in its list at all.
    // A pass may run inside another (quit callbacks from Update): the lists are compacted only
    // when the outermost pass ends, so no pass ever sees its entries move.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        Depth depth(_enabledWalkDepth);
        auto& entries = _loopLists[list].entries;
        const std::size_t count = entries.size();
        // Behaviours may lie apart on the heap: ask for the memory of one some places ahead
        // (its first two lines: the fields the pass reads and the start of the type's own)
        // while this one runs, so the walk does not wait on each in turn.
        constexpr std::size_t ahead = 16;
        for (std::size_t i = 0; i < count; ++i) {
            if (i + ahead < count)
                if (const Behaviour* next = entries[i + ahead].behaviour) {
                    __builtin_prefetch(next);
                    __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
                }
            // Read before the call: a callback may grow the list and move its entries.
            const EnabledEntry e = entries[i];
            if (!e.started) continue;
            Behaviour* b = e.behaviour;
            if (!b || !b->IsAlive()) continue;
            fn(b);
        }
    }
    if (_enabledWalkDepth == 0) CompactLoopLists();
}

void Engine::CompactLoopLists() {
    for (int list = 0; list < LoopListCount; ++list) {
        LoopListEntries& l = _loopLists[list];
        if (l.holes <= 64 || l.holes * 4 <= static_cast<int>(l.entries.size())) continue;
        std::erase_if(l.entries, [](const EnabledEntry& e) { return !e.behaviour; });
        for (std::size_t i = 0; i < l.entries.size(); ++i) l.entries[i].behaviour->_loopSlots[list] = static_cast<int>(i);
        l.holes = 0;
    }
}

void Engine::QueueStart(Behaviour* b) {
    b->_startQueued = true;
    _pendingStart.emplace_back(b);
}

void Engine::RunStarts() {
    // Starts queued by a Start run in the same pass, like the engine the game was written for.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Behaviour* b = _pendingStart[i].Get();
        if (!b) continue;
        b->_startQueued = false;
        if (b->_started || !b->isActiveAndEnabled()) continue;
        b->_started = true;
        for (int list = 0; list < LoopListCount; ++list) {
            const int slot = b->_loopSlots[list];
            auto& entries = _loopLists[list].entries;
            if (slot >= 0 && slot < static_cast<int>(entries.size()) && entries[slot].behaviour == b)
                entries[slot].started = true;
        }
        Guard(b, "Start", [b] { b->Start(); });
    }
    _pendingStart.clear();
}

void Engine::QueueDestroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    const double due = delay > 0 ? _time.time + delay : -1.0;
    if (delay <= 0) GameObject::MarkDestroyPending(object);
    // Destroyed twice: the earlier time holds.
    for (auto& p : _pendingDestroy)
        if (p.control == object->Control()) {
            if (due < 0 || (p.dueTime >= 0 && due < p.dueTime)) p.dueTime = due;
            return;
        }
    _pendingDestroy.push_back({object, object->Control(), due});
}

void Engine::ProcessDestroys() {
    if (_pendingDestroy.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : _pendingDestroy) {
        if (p.dueTime < 0 || _time.time >= p.dueTime)
            due.push_back(p);
        else
            later.push_back(p);
    }
    _pendingDestroy = std::move(later);
    for (auto& p : due) {
        if (p.control->freed) continue;
        if (p.dueTime >= 0) {
            // A timed destroy: the object may have been destroyed some other way meanwhile.
            if (!p.object->IsAlive()) continue;
            GameObject::MarkDestroyPending(p.object);
        }
        DestroyImmediate(p.object);
    }
}

void Engine::NotifyPause(bool paused) { _notices.emplace_back(0, paused); }
void Engine::NotifyFocus(bool focused) { _notices.emplace_back(1, focused); }

void Engine::PauseAndQuit() {
    if (_quitting) return;
    DeliverApplicationNotices();
    if (!_paused) {
        NotifyPause(true);
        DeliverApplicationNotices();
    }
    NotifyQuit();
}

void Engine::NotifyQuit() {
    if (_quitting) return;
    _quitting = true;
    ForEachEnabled(AllList, [](Behaviour* b) { Guard(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); }); });
}

void Engine::DeliverApplicationNotices() {
    auto notices = std::move(_notices);
    _notices.clear();
    for (auto& [kind, flag] : notices) {
        const bool value = flag;
        if (kind == 0) {
            _paused = value;
            ForEachEnabled(
                AllList, [value](Behaviour* b) { Guard(b, "OnApplicationPause", [b, value] { b->OnApplicationPause(value); }); });
        } else
            ForEachEnabled(
                AllList, [value](Behaviour* b) { Guard(b, "OnApplicationFocus", [b, value] { b->OnApplicationFocus(value); }); });
    }
}

void Engine::RunFixedSteps() {
    _time.fixedAccumulator += _time.deltaTime;
    // Guard against float drift leaving a step just short.
    while (_time.fixedDeltaTime > 0 && _time.fixedAccumulator + 1e-9 >= _time.fixedDeltaTime) {
        _time.fixedAccumulator -= _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        _time.inFixedStep = true;
        ForEachEnabled(FixedUpdateList, [](Behaviour* b) { Guard(b, "FixedUpdate", [b] { b->FixedUpdate(); }); });
        RunSystems(LoopPhase::FixedStep);
        RunSystems(LoopPhase::PostFixed);
        _time.inFixedStep = false;
    }
    if (_time.fixedAccumulator < 0) _time.fixedAccumulator = 0;
}

void Engine::Tick() {
    struct FrameFlag {
        bool& flag;
        explicit FrameFlag(bool& f) : flag(f) { flag = true; }
        ~FrameFlag() { flag = false; }
    } inFrame(_inFrame);
    // 1. time, input, application notices
    const double real = std::max(0.0, _clock->Advance());
    _time.unscaledDeltaTime = static_cast<float>(real);
    _time.unscaledTime += real;
    const double clamped = std::min(real, static_cast<double>(_time.maximumDeltaTime));
    _time.deltaTime = static_cast<float>(clamped * _time.timeScale);
    _time.time += _time.deltaTime;
    ++_time.frameCount;
    RunSystems(LoopPhase::Input);
    DeliverApplicationNotices();

    // 2. Start
    RunStarts();

    // 3. fixed steps
    RunSystems(LoopPhase::PreFixed);
    RunFixedSteps();
    RunSystems(LoopPhase::PreUpdate);

    // 4. Update
    ForEachEnabled(UpdateList, [](Behaviour* b) { Guard(b, "Update", [b] { b->Update(); }); });

    // 5. continuations posted to the main thread, then routines
    ForEachHooks("after update", [](EngineHooks& h) { h.AfterUpdate(); });

    // 6. animators, tweens
    RunSystems(LoopPhase::Animation);

    // 7. LateUpdate
    ForEachEnabled(LateUpdateList, [](Behaviour* b) { Guard(b, "LateUpdate", [b] { b->LateUpdate(); }); });
    RunSystems(LoopPhase::PostLate);

    // 8. render
    RunSystems(LoopPhase::Render);

    // 9. end of frame: routines, continuations, then the systems
    ForEachHooks("end of frame", [](EngineHooks& h) { h.EndOfFrame(); });
    RunSystems(LoopPhase::EndOfFrame);

    // 10. deferred destroys; coroutines whose owner died are freed without resuming
    ProcessDestroys();
    ForEachHooks("after destroys", [](EngineHooks& h) { h.AfterDestroys(); });
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !_quitRequested; ++i) Tick();
}

} // namespace engine
