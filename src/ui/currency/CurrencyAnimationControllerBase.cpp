#include "ui/currency/CurrencyAnimationControllerBase.h"

#include "platform/engine/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"

namespace qv {

void CurrencyAnimationControllerBase::Play(const CurrencyAnimationSpawnInfo& info, std::function<void()>,
                                           std::function<void()>) {
    _currentSpawnInfo = info;
}

void CurrencyAnimationControllerBase::BounceTargetPoint(engine::Transform* point) {
    if (_scaleTargetTween.IsActive()) return;
    if (!point) point = _targetCurrencyPoint.Get();
    if (!point || !_animationInfo) return;
    const float scale = _animationInfo->TargetInteractScale;
    _scaleTargetTween = engine::TweenScale(point, engine::Vector3(scale), _animationInfo->TargetInteractDuration)
                            .SetEase(_animationInfo->TargetInteractCurve)
                            .SetUpdate(true)
                            .SetLink(gameObject());
}

void CurrencyAnimationControllerBase::OnDestroy() {
    if (_scaleTargetTween.IsActive()) _scaleTargetTween.Kill(false);
}

QV_REFLECT_TYPE(CurrencyAnimationSettingsBase, engine::ScriptableObject)
    .Field("TargetInteractScale", &CurrencyAnimationSettingsBase::TargetInteractScale)
    .Field("TargetInteractDuration", &CurrencyAnimationSettingsBase::TargetInteractDuration)
    .Field("TargetInteractCurve", &CurrencyAnimationSettingsBase::TargetInteractCurve);

const engine::TypeRegistration CurrencyAnimationControllerBase::reflection =
    engine::TypeBuilder<CurrencyAnimationControllerBase, engine::Behaviour>()
        .Field("_spawnCurrencyRoot", &CurrencyAnimationControllerBase::_spawnCurrencyRoot)
        .Field("_animationInfo", &CurrencyAnimationControllerBase::_animationInfo)
        .Field("_targetCurrencyPoint", &CurrencyAnimationControllerBase::_targetCurrencyPoint);

} // namespace qv
