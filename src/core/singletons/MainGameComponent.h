#pragma once
// The frame hub: relays the engine's frame, physics-step, late-frame, pause and quit callbacks
// as events, runs the three updater lists, fires the 1 s / 5 s / 30 s ticks on real time,
// publishes the real time to shaders, and logs task failures nobody observed.

#include <array>
#include <vector>

#include "core/singletons/EngineUpdateType.h"
#include "core/singletons/Singleton.h"
#include "platform/engine/Event.h"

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
    std::vector<engine::Action<>>* List(EngineUpdateType type);
    void RunList(EngineUpdateType type);

    float _oftenUpdateTime = -1.f;
    float _sometimeUpdateTime = -1.f;
    float _rarelyUpdateTime = -1.f;
    std::array<std::vector<engine::Action<>>, 3> _updates;
    int _unobservedHandler = 0;
};

} // namespace qv
