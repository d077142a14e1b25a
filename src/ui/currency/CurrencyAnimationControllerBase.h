#pragma once
// A fly animation of currency objects into a panel: plays with a spawn record and two
// callbacks (the first arrival, the end of the whole animation) and bounces its target point.
// The fly kinds derive from it.

#include <functional>
#include <memory>

#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "ui/IScreenComponent.h"
#include "ui/currency/CurrencyAnimationSpawnInfo.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CurrencyAnimationSettingsBase : public engine::ScriptableObject {
public:
    float TargetInteractScale = 1;
    float TargetInteractDuration = 0;
    engine::AnimationCurve TargetInteractCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

class CurrencyAnimationControllerBase : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override { ApplyNewAnimationInfo(_animationInfo); }
    void Initialize(const ScreenBaseShowInfo*) override {}
    void Show() override {}
    void Hide() override {}
    void OnDestroy() override;

    virtual void Play(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
                      std::function<void()> firstCollideCallback);
    // One bounce at a time; an empty point means the target point.
    virtual void BounceTargetPoint(engine::Transform* point);
    virtual void ApplyNewAnimationInfo(const std::shared_ptr<CurrencyAnimationSettingsBase>&) {}

    engine::Transform* SpawnCurrencyRoot() const { return _spawnCurrencyRoot.Get(); }
    void SetSpawnCurrencyRoot(engine::Transform* root) { _spawnCurrencyRoot = root; }
    const std::shared_ptr<CurrencyAnimationSettingsBase>& AnimationInfo() const { return _animationInfo; }
    void SetAnimationInfo(std::shared_ptr<CurrencyAnimationSettingsBase> info) {
        _animationInfo = std::move(info);
        ApplyNewAnimationInfo(_animationInfo);
    }
    engine::Transform* TargetCurrencyPoint() const { return _targetCurrencyPoint.Get(); }
    void SetTargetCurrencyPoint(engine::Transform* point) { _targetCurrencyPoint = point; }
    bool IsBouncing() const { return _scaleTargetTween.IsActive(); }

    // Authored data.
    engine::Ref<engine::Transform> _spawnCurrencyRoot;
    std::shared_ptr<CurrencyAnimationSettingsBase> _animationInfo;
    engine::Ref<engine::Transform> _targetCurrencyPoint;

protected:
    CurrencyAnimationSpawnInfo _currentSpawnInfo;

private:
    static const engine::TypeRegistration reflection;
    engine::Tween _scaleTargetTween;
};

} // namespace qv
