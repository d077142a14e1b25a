#pragma once
// The engine instance: time, scenes, the player loop and the servers. One exists at a time;
// the executable and each test fixture make their own.
//
// One frame, in order: input and application notices; Start of newly enabled behaviours;
// fixed steps (FixedUpdate, physics, contact callbacks); Update; main-thread continuations
// and routines; animators and tweens; LateUpdate; render; end-of-frame routines; deferred
// destroys. Every callback is guarded: an exception is logged with the component's type and
// object name and the frame goes on.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Scene.h"
#include "platform/engine/runtime/Time.h"

namespace engine {

class HierarchyBuild;
class Behaviour;


// Systems the servers plug into the loop, in frame order.
enum class LoopPhase {
    Input,        // before anything else: poll devices
    PreFixed,     // before the fixed steps of a frame
    FixedStep,    // once per fixed step, after FixedUpdate (physics)
    PostFixed,    // once per fixed step, after the physics step (contact callbacks)
    PreUpdate,    // after the fixed steps, before Update
    Animation,    // after routines: animators, tweens
    PostLate,     // after LateUpdate
    Render,       // drawing
    EndOfFrame,   // after end-of-frame routines
    // Not a place in the frame: deliveries of callbacks that engine code queued while the
    // scene changed (a collider's exits when it is switched off or destroyed). Their owners
    // also deliver at fixed places of the frame; DestroyImmediate runs these once its
    // callbacks are done and before the destroyed memory goes, so a handler never runs
    // inside the walk that queued it and never sees freed memory.
    Deliver,
};

// A server owned by the engine, destroyed (in reverse creation order) after the scenes.
class EngineServer {
public:
    virtual ~EngineServer() = default;
};

// Work that lives above the core and runs at fixed places of every engine's frame and shutdown:
// routines, the main-thread queue and the task runtime (the tasks layer) plug in here, so the core knows
// nothing of coroutines. A maker registered once per process (Engine::AddHooks) gives each
// engine its own hooks when it is built; they live until the end of its destruction.
class EngineHooks {
public:
    virtual ~EngineHooks() = default;
    // 5. after Update, before the Animation systems.
    virtual void AfterUpdate() {}
    // 9. after rendering, before the EndOfFrame systems.
    virtual void EndOfFrame() {}
    // 10. after the deferred destroys.
    virtual void AfterDestroys() {}
    // The behaviour stops hosting work: its object was deactivated or it is being destroyed.
    virtual void HostStopped(const Behaviour* host) {}
    // The engine's clock, when it is built or replaced; null while the engine goes.
    virtual void ClockChanged(Clock* clock) {}
    // Shutdown, in order: before the scenes are cleared, after them, and once the game's
    // shutdown hooks ran and the scenes are gone for good (before the servers go).
    virtual void BeforeScenesClose() {}
    virtual void AfterScenesClose() {}
    virtual void Shutdown() {}
};

struct EngineSettings {
    // Real seconds per frame on the manual clock; 0 selects the steady real clock.
    double manualStep = 1.0 / 60.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();
    // Runs during every engine's destruction, after its scenes are gone and before its
    // servers go (the game's singletons forget their instances here). Registered once per
    // process.
    static void AddShutdownHook(std::function<void()> hook);
    // Registers a maker of hooks (once per process, at static initialisation); every engine
    // built afterwards makes its own, in order of registration.
    using HooksMaker = std::function<std::unique_ptr<EngineHooks>(Engine&)>;
    static void AddHooks(HooksMaker maker);
    // Adds hooks to this engine alone (told the current clock at once).
    EngineHooks* InstallHooks(std::unique_ptr<EngineHooks> hooks);
    // This engine's hooks of type T, or null.
    template <typename T> T* FindHooks() const {
        for (const auto& hooks : _hooks)
            if (auto* found = dynamic_cast<T*>(hooks.get())) return found;
        return nullptr;
    }

    // Runs one frame.
    void Tick();
    void RunFrames(int count);

    TimeState& TimeValues() { return _time; }
    Clock& GetClock() { return *_clock; }
    ManualClock* GetManualClock() { return dynamic_cast<ManualClock*>(_clock.get()); }
    // Switches to a manual clock before the first frame (a windowed run that found no
    // window runs as a headless one does); false, changing nothing, once frames ran.
    bool UseManualClock(double step);
    SceneManager& Scenes() { return *_scenes; }

    // Application notices. They are delivered at the start of the next frame, as a phone does.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    // Delivers the quit callbacks now and marks the application as quitting.
    void NotifyQuit();
    // How a run ends (window close, a signal, the last requested frame): pending notices and
    // a pause (unless the game is paused already) are delivered now, then the quit callbacks,
    // so the game saves as a phone's game does when it goes away.
    void PauseAndQuit();
    bool IsQuitting() const { return _quitting; }
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    using SystemId = int;
    SystemId AddSystem(LoopPhase phase, std::string name, std::function<void()> fn);
    void RemoveSystem(SystemId id);
    // Runs the LoopPhase::Deliver systems.
    void DeliverQueued() { RunSystems(LoopPhase::Deliver); }

    // Hands a built server to the engine, which destroys it (in reverse order of
    // installation) after the scenes. Servers with drivers are built and installed by the
    // application's one construction path; a second server of one type is refused.
    template <typename T> T& Install(std::unique_ptr<T> server) {
        const std::size_t slot = ServerSlot<T>();
        if (slot < _serverSlots.size() && _serverSlots[slot]) {
            ReportDuplicateServer(typeid(T).name());
            return *static_cast<T*>(_serverSlots[slot]);
        }
        T* raw = server.get();
        if (_serverSlots.size() <= slot) _serverSlots.resize(slot + 1, nullptr);
        _serverSlots[slot] = raw;
        _serverOrder.push_back(std::move(server));
        return *raw;
    }
    // Driverless services (tick lists, the resource loader, physics) are made on first use.
    // A server is found through a slot number of its own type, so asking for one costs an
    // index, not a hash of its type name (the screen, physics queries and every component that
    // talks to a server ask for it all the time).
    template <typename T> T& Server() {
        const std::size_t slot = ServerSlot<T>();
        if (slot < _serverSlots.size() && _serverSlots[slot]) return *static_cast<T*>(_serverSlots[slot]);
        auto server = std::make_unique<T>();
        T* raw = server.get();
        if (_serverSlots.size() <= slot) _serverSlots.resize(slot + 1, nullptr);
        _serverSlots[slot] = raw;
        _serverOrder.push_back(std::move(server));
        return *raw;
    }
    template <typename T> T* FindServer() {
        const std::size_t slot = ServerSlot<T>();
        return slot < _serverSlots.size() ? static_cast<T*>(_serverSlots[slot]) : nullptr;
    }

    // While a hierarchy is being built (scene load, instantiation: see HierarchyBuild), new
    // components are not woken; the build wakes its finished roots when it commits.
    bool IsBuildingHierarchy() const { return _currentBuild != nullptr; }
    // True while Tick runs (component code may be on the stack).
    bool IsInFrame() const { return _inFrame; }

    // Runs a callback on a component with the loop's guard: an exception is logged with the
    // component's type and object name. Returns false when the callback threw.
    template <typename F> static bool Guard(const Component* component, const char* callback, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            ReportCallbackFailure(component, callback, e.what());
        } catch (...) {
            ReportCallbackFailure(component, callback, nullptr);
        }
        return false;
    }
    static void ReportCallbackFailure(const Component* component, const char* callback, const char* what);
    static void ReportDuplicateServer(const char* type);

    // Raised for every exception the loop caught (tests observe it).
    Event<const std::string&> callbackFailed;

    // Bookkeeping used by scene objects.
    void RegisterEnabled(Behaviour* behaviour);
    void UnregisterEnabled(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    void QueueDestroy(Object* object, float delay);
    // The behaviour stops hosting work (routines): its object was deactivated or it goes.
    void NotifyHostStopped(const Behaviour* behaviour);
    void ProcessDestroys();
    int EnabledBehaviourCount() const;

private:
    static std::size_t NextServerSlot();
    template <typename T> static std::size_t ServerSlot() {
        static const std::size_t slot = NextServerSlot();
        return slot;
    }

    void RunSystems(LoopPhase phase);
    void RunStarts();
    void RunFixedSteps();
    // The loop lists: every enabled behaviour (pause, focus and quit notices), and those whose
    // type has its own Update, FixedUpdate or LateUpdate, each in the order they were enabled.
    enum LoopList { AllList, UpdateList, FixedUpdateList, LateUpdateList, LoopListCount };
    template <typename F> void ForEachEnabled(LoopList list, F&& fn);
    void CompactLoopLists();
    void DeliverApplicationNotices();
    template <typename F> void ForEachHooks(const char* stage, F&& fn);

    // Systems stay in id order. While a pass runs a removal only marks its entry and additions
    // go to the end of a deque, which never moves the system that is running.
    struct System {
        SystemId id;
        LoopPhase phase;
        std::string name;
        std::function<void()> fn;
        bool removed = false;
    };
    int _systemPassDepth = 0;
    bool _systemsRemoved = false;
    struct PendingDestroy {
        Object* object;
        std::shared_ptr<ObjectControl> control; // keeps track of whether it was already freed
        double dueTime;
    };

    TimeState _time;
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<EngineHooks>> _hooks;
    std::deque<System> _systems;
    SystemId _nextSystemId = 1;
    std::vector<void*> _serverSlots; // by ServerSlot<T>()
    std::vector<std::unique_ptr<EngineServer>> _serverOrder;
    // An entry says whether the behaviour has started, so a pass skips one not yet started
    // without touching its memory; a pass only walks behaviours that have its callback.
    struct EnabledEntry {
        Behaviour* behaviour = nullptr; // null: a hole left by one disabled
        bool started = false;
    };
    struct LoopListEntries {
        std::vector<EnabledEntry> entries;
        int holes = 0;
    };
    LoopListEntries _loopLists[LoopListCount];
    int _enabledWalkDepth = 0;
    std::vector<Ref<Behaviour>> _pendingStart;
    std::vector<PendingDestroy> _pendingDestroy;
    std::vector<std::pair<int, bool>> _notices; // 0 pause, 1 focus
    HierarchyBuild* _currentBuild = nullptr; // innermost open build
    friend class HierarchyBuild;
    bool _inFrame = false;
    bool _quitting = false;
    bool _paused = false; // the last pause notice delivered
    bool _quitRequested = false;
};

} // namespace engine
