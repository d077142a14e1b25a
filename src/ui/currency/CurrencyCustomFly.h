#pragma once
// The custom currency fly: pooled currency objects spread out around the spawn point, wait,
// and are pushed one after another to the target along separately eased x and y curves.
// Every play keeps its own callbacks, so overlapping plays each hear about their own objects
// once: the first arrival, then the end. Hiding returns every flying object to its pool and
// still completes each unfinished play, so a caller waiting on it is never left hanging.

#include <functional>
#include <memory>
#include <vector>

#include "core/content/GameImpactInfo.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/animated/TweenInfoBase.h"
#include "ui/currency/CurrencyAnimationControllerBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CurrencyUiObject : public engine::Behaviour {
public:
    engine::Event<CurrencyUiObject*> OnCurrencyObjectDestroyed;

    // Kills the tweens on the object.
    void StopTweener();
    // Tweens killed, destroyed-event subscribers dropped, back to the pool.
    void SilentDestroy();
    // Tells the subscribers, then SilentDestroy.
    void DestroyObject();

private:
    static const engine::TypeRegistration reflection;
};

class CurrencyCustomFlyAnimationSettings : public CurrencyAnimationSettingsBase {
public:
    engine::Ref<CurrencyUiObject> CurrencyTemplate;
    float DelayBetweenPushObjects = 0;
    int CurrencyObjectsCount = 0;
    engine::Vector3 StartScale{1};
    float SpreadOutRotation = 0;
    float SpreadOutRadius = 0;
    float SpreadOutDuration = 0;
    engine::AnimationCurve SpreadOutCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    TweenInfoVector SpreadOutScaleTweenInfo;
    float DelayBeforePush = 0;
    float PushDuration = 0;
    float PushObjectRotation = 0;
    float PushTargetScale = 1;
    engine::AnimationCurve XTransformCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve YTransformCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

class CurrencyCustomFlyAnimationController : public CurrencyAnimationControllerBase {
public:
    void Play(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
              std::function<void()> firstCollideCallback) override;
    void Hide() override;
    // Its routines stop with the object, so a fly whose object goes inactive ends like a hide.
    void OnDisable() override { Hide(); }
    void OnDestroy() override;

    int FlyingCount() const { return static_cast<int>(_objs.size()); }

    // Authored data.
    engine::Ref<engine::Transform> _bouncePoint;
    GameImpactInfo _collideImpact;

private:
    static const engine::TypeRegistration reflection;

    engine::Routine SpawnRoutine(CurrencyAnimationSpawnInfo info, std::shared_ptr<CurrencyFlyPlay> play);
    void Spread(CurrencyUiObject* obj, const CurrencyCustomFlyAnimationSettings& settings);
    void Push(CurrencyUiObject* obj, const CurrencyCustomFlyAnimationSettings& settings, engine::Vector3 target);
    void OnArrived(CurrencyUiObject* obj, const std::shared_ptr<CurrencyFlyPlay>& play);

    std::vector<engine::Ref<CurrencyUiObject>> _objs;
    std::vector<std::shared_ptr<CurrencyFlyPlay>> _plays;
    std::vector<engine::RoutineHandle> _routines;
};

} // namespace qv
