#pragma once
// The dynamic currency fly: pooled objects that each play a dynamic element whose move tweens
// are given the spawn point and the panel's target point, staggered one after another. Every
// play keeps its own callbacks, so overlapping plays each hear their own first arrival and end
// once; the full-finish impact plays when no object of any play flies any more. A hide takes
// every object back to its pool and still ends each unfinished play.

#include <functional>
#include <memory>
#include <vector>

#include "core/content/GameImpactInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "ui/currency/CurrencyAnimationControllerBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class DynamicUiElement;

class DynamicCurrencyUiObject : public engine::Behaviour {
public:
    void Awake() override;
    // Gives the move tweens the two points and the staggered tween its delay, then plays.
    void Play(engine::Vector3 start, engine::Vector3 end, float delay, std::function<void(DynamicCurrencyUiObject*)> callback);
    // Stops the play without calling back.
    void Stop();
    DynamicUiElement* Dynamic() const { return _dynamic.Get(); }

    // Authored data.
    int _delayIndex = -1;
    engine::Ref<DynamicUiElement> _dynamic;
    std::vector<int> _moveIndexes;

private:
    static const engine::TypeRegistration reflection;
    engine::Vector3 _start{0};
    engine::Vector3 _end{0};
    std::function<void(DynamicCurrencyUiObject*)> _callback;
};

class DynamicCurrencyAnimationSettings : public CurrencyAnimationSettingsBase {
public:
    engine::Ref<DynamicCurrencyUiObject> UiElement;
    int SpawnCount = 0;
    float SpawnDelay = 0;
    GameImpactInfo FinishMoveImpact;
    GameImpactInfo FullFinishMoveImpact;
    GameImpactInfo FirstFinishMoveImpact;
};

class DynamicCurrencyAnimationController : public CurrencyAnimationControllerBase {
public:
    void ApplyNewAnimationInfo(const std::shared_ptr<CurrencyAnimationSettingsBase>& settings) override;
    void Play(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
              std::function<void()> firstCollideCallback) override;
    void Hide() override;
    void OnDisable() override { Hide(); }
    void OnDestroy() override;

    // Objects of every play still flying.
    int TargetCount() const { return _targetCount; }

    // Authored data.
    engine::Ref<engine::Transform> _bouncePoint;
    engine::Vector2 _targetPointPivot{0.5f, 0.5f};

private:
    static const engine::TypeRegistration reflection;
    struct Flying {
        engine::Ref<DynamicCurrencyUiObject> object;
        std::shared_ptr<CurrencyFlyPlay> play;
    };
    void OnFinished(DynamicCurrencyUiObject* obj);

    int _targetCount = 0;
    std::shared_ptr<DynamicCurrencyAnimationSettings> _dynamicSettings;
    std::vector<Flying> _flying;
};

} // namespace qv
