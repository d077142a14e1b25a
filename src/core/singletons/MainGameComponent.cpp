/*
 * Passes the engine's frame callbacks on to subscribers. Each phase invokes its event first and
 * then runs its updater list; the normal update also drives three slower events from countdowns
 * and publishes real time to shaders. Updater lists may change while they run: additions go to the
 * end, and removals are marked and swept when the outermost pass ends. The component also logs
 * unobserved task errors for as long as it lives.
 */
#include "core/singletons/MainGameComponent.h"

#include <exception>

#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/render/assets/Shader.h"
#include "platform/tasks/Task.h"

namespace qv {

namespace {
// Kept outside the component, so the flag stays set after the component is destroyed; constructing
// a new one clears it.
bool g_isQuiting = false;
}

MainGameComponent::MainGameComponent() {
    g_isQuiting = false;
    _unobservedHandler = engine::TaskRuntime::AddUnobservedHandler([](std::exception_ptr error) {
        try {
            // Rethrowing is how the error's text is reached; the catch-all below keeps exceptions
            // of other types from leaving the handler.
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        } catch (...) {
            engine::Log::Error("unknown exception");
        }
    });
}

MainGameComponent::~MainGameComponent() { engine::TaskRuntime::RemoveUnobservedHandler(_unobservedHandler); }

int MainGameComponent::UnscaledTimeShaderProperty() {
    // Looked up on the first call and reused after that.
    static const int id = engine::Shader::PropertyToID("_UnscaledTime");
    return id;
}

bool MainGameComponent::IsQuiting() { return g_isQuiting; }

MainGameComponent::UpdaterList* MainGameComponent::List(EngineUpdateType type) {
    const int index = static_cast<int>(type);
    // The enum value is used directly as an index, Late (1) giving the second list, so a value
    // cast from a stray integer must be stopped here.
    if (index < 0 || index >= static_cast<int>(_updates.size())) {
        engine::Log::Error("MainGameComponent: no updater list for kind " + std::to_string(index));
        return nullptr;
    }
    return &_updates[index];
}

void MainGameComponent::AddUpdater(EngineUpdateType updateType, engine::Action<> action) {
    if (!action) return;
    if (auto* list = List(updateType)) list->entries.push_back({std::move(action), true});
}

void MainGameComponent::RemoveUpdater(EngineUpdateType updateType, const engine::Action<>& action) {
    auto* list = List(updateType);
    if (!list) return;
    for (auto it = list->entries.begin(); it != list->entries.end(); ++it)
        if (it->alive && it->action == action) {
            // During a pass the entry is only marked: erasing it would shift later entries under
            // the loop's index, and one would be skipped. Only the first live match goes, so an
            // action added twice needs two removals.
            if (list->depth > 0) {
                it->alive = false;
                list->hasRemoved = true;
            } else {
                list->entries.erase(it);
            }
            return;
        }
}

int MainGameComponent::UpdaterCount(EngineUpdateType updateType) const {
    const int index = static_cast<int>(updateType);
    if (index < 0 || index >= static_cast<int>(_updates.size())) return 0;
    int count = 0;
    // Entries marked during a pass no longer count, though they are still stored.
    for (const auto& entry : _updates[index].entries)
        if (entry.alive) ++count;
    return count;
}

void MainGameComponent::RunList(EngineUpdateType type) {
    UpdaterList& list = _updates[static_cast<int>(type)];
    // The length is read again before each step: an updater added during the pass runs in
    // this pass, a removal takes effect at once. The depth is restored even when an updater
    // throws (the frame's guard catches it), so removals are not left marked for ever.
    struct Pass {
        UpdaterList& list;
        explicit Pass(UpdaterList& l) : list(l) { ++list.depth; }
        ~Pass() {
            // An updater may start another pass over the same list. Only the pass that brings the
            // depth back to zero sweeps, so the indices of outer loops stay valid.
            if (--list.depth > 0 || !list.hasRemoved) return;
            list.hasRemoved = false;
            std::erase_if(list.entries, [](const Updater& u) { return !u.alive; });
        }
    } pass(list);
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        Updater& entry = list.entries[i];
        if (entry.alive) entry.action();
    }
}

void MainGameComponent::Update() {
    // Unscaled time keeps the three countdowns going when the time scale is zero.
    const float d = engine::Time::unscaledDeltaTime();
    _oftenUpdateTime -= d;
    if (_oftenUpdateTime <= 0.f) {
        // The countdown restarts at the full interval, so overshoot is dropped and the event fires
        // at most once a frame. With an interval of 0.5 and 0.1 left, a frame of 0.3 fires once
        // and the next is due 0.5 later. Resetting before the call keeps a throwing subscriber
        // from making it fire again next frame.
        _oftenUpdateTime = OftenUpdateTime;
        OftenUpdateEvent.Invoke();
    }
    _sometimeUpdateTime -= d;
    if (_sometimeUpdateTime <= 0.f) {
        _sometimeUpdateTime = SometimeUpdateTime;
        SometimeUpdateEvent.Invoke();
    }
    _rarelyUpdateTime -= d;
    if (_rarelyUpdateTime <= 0.f) {
        _rarelyUpdateTime = RarelyUpdateTime;
        RarelyUpdateEvent.Invoke();
    }
    UpdateEvent.Invoke();
    RunList(EngineUpdateType::Default);
    // Shaders read real time since startup in x and this frame's unscaled length in y.
    engine::Shader::SetGlobalVector(UnscaledTimeShaderProperty(),
                                    engine::Vector4(engine::Time::realtimeSinceStartup(), d, 0.f, 0.f));
}

void MainGameComponent::FixedUpdate() {
    FixedUpdateEvent.Invoke();
    RunList(EngineUpdateType::Fixed);
}

void MainGameComponent::LateUpdate() {
    LateUpdateEvent.Invoke();
    RunList(EngineUpdateType::Late);
}

void MainGameComponent::OnApplicationPause(bool paused) { ApplicationPauseEvent.Invoke(paused); }

void MainGameComponent::OnApplicationQuit() {
    // Set before the event, so its subscribers already see the flag.
    g_isQuiting = true;
    ApplicationQuitEvent.Invoke();
}

} // namespace qv
