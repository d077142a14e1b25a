#pragma once
// The frame hub: relays the engine's frame, physics-step, late-frame, pause and quit callbacks
// as events, runs the three updater lists, fires the 1 s / 5 s / 30 s ticks on real time,
// publishes the real time to shaders, and logs task failures nobody observed.

#include <array>
#include <deque>

#include "core/singletons/EngineUpdateType.h"
#include "core/singletons/Singleton.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class MainGameComponent : public SingletonComponentAutoCreate<MainGameComponent> {
public:
    static constexpr float OftenUpdateTime = 1.0f;
    static constexpr float SometimeUpdateTime = 5.0f;
    static constexpr float RarelyUpdateTime = 30.0f;

    MainGameComponent();
    ~MainGameComponent() override;

    static int UnscaledTimeShaderProperty();
    static bool IsQuiting();

    engine::Event<> OftenUpdateEvent;
    engine::Event<> SometimeUpdateEvent;
    engine::Event<> RarelyUpdateEvent;
    engine::Event<> UpdateEvent;
    engine::Event<> FixedUpdateEvent;
    engine::Event<> LateUpdateEvent;
    engine::Event<bool> ApplicationPauseEvent;
    engine::Event<> ApplicationQuitEvent;

    void AddUpdater(EngineUpdateType updateType, engine::Action<> action);
    // Removes the first entry equal to the action (same receiver and operation).
    void RemoveUpdater(EngineUpdateType updateType, const engine::Action<>& action);
    int UpdaterCount(EngineUpdateType updateType) const;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // An updater runs in place, without a copy: a pass allocates nothing. While a pass runs a
    // removal only marks its entry, and additions go to the end of a deque, which never moves
    // the entry that is running.
    struct Updater {
        engine::Action<> action;
        bool alive = true;
    };
    struct UpdaterList {
        std::deque<Updater> entries;
        int depth = 0;
        bool hasRemoved = false;
    };
    UpdaterList* List(EngineUpdateType type);
    void RunList(EngineUpdateType type);

    float _oftenUpdateTime = -1.f;
    float _sometimeUpdateTime = -1.f;
    float _rarelyUpdateTime = -1.f;
    std::array<UpdaterList, 3> _updates;
    int _unobservedHandler = 0;
};

} // namespace qv
