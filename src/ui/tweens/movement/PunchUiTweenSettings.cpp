/*
 * Builds punch tweens for an element's anchored position and for a transform's position. Both
 * tweens look up their component in SetTarget, which the constructors call, and Animate returns an
 * empty tween while it is missing. The type passed to Animate affects the duration and the tween
 * parameters but not the direction, so a show and a hide punch the same way. The anchored version
 * reads and writes through its own lambdas, while the other leaves that to a transform helper.
 */
#include "ui/tweens/movement/PunchUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> AnchoredPunchUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<AnchoredPunchUiAnimationTween>(Self<AnchoredPunchUiTweenSettings>(), target);
}

std::shared_ptr<IUiAnimationTween> PositionPunchUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<PositionPunchUiAnimationTween>(Self<PositionPunchUiTweenSettings>(), target);
}

AnchoredPunchUiAnimationTween::AnchoredPunchUiAnimationTween(std::shared_ptr<AnchoredPunchUiTweenSettings> settings,
                                                             engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void AnchoredPunchUiAnimationTween::SetTarget(engine::GameObject* target) {
    // Null both for a null target and for one without a RectTransform; either case is logged and
    // clears an earlier rect.
    _targetRect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!_targetRect) LogMissingTweenComponent("AnchoredPunchUiAnimationTween", target, "rect transform");
}

engine::Tween AnchoredPunchUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    if (!_targetRect) return engine::Tween();
    // The lambdas capture this copy and not the tween object, so a running punch does not need
    // that object and a later SetTarget does not redirect it. Once the reference is empty, reads
    // give zero and writes are skipped.
    engine::Ref<engine::RectTransform> rect = _targetRect;
    engine::Tween tween = engine::Tweens::Punch<engine::Vector2>(
                              [rect]() { return rect ? rect->anchoredPosition() : engine::Vector2(0); },
                              [rect](engine::Vector2 p) {
                                  if (rect) rect->SetAnchoredPosition(p);
                              },
                              _settings->PunchDirection, _settings->GetDuration(type), _settings->Vibrato, _settings->Elasticity)
                              .SetTarget(rect.Get())
                              .SetLink(rect.Get());
    // Calling an empty std::function throws, so one is attached only when it holds something.
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

PositionPunchUiAnimationTween::PositionPunchUiAnimationTween(std::shared_ptr<PositionPunchUiTweenSettings> settings,
                                                             engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void PositionPunchUiAnimationTween::SetTarget(engine::GameObject* target) {
    _target = target ? target->transform() : nullptr;
    if (!_target) LogMissingTweenComponent("PositionPunchUiAnimationTween", target, "transform");
}

engine::Tween PositionPunchUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    // Returns before the callback is attached, so without a transform the caller gets no
    // completion call.
    if (!_target) return engine::Tween();
    engine::Tween tween = engine::TweenPunchPosition(_target.Get(), _settings->PunchDirection, _settings->GetDuration(type),
                                                     _settings->Vibrato, _settings->Elasticity);
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

QV_REFLECT_TYPE(AnchoredPunchUiTweenSettings, UiTweenSettings)
    .Field("PunchDirection", &AnchoredPunchUiTweenSettings::PunchDirection)
    .Field("Vibrato", &AnchoredPunchUiTweenSettings::Vibrato)
    .Field("Elasticity", &AnchoredPunchUiTweenSettings::Elasticity);
// The two settings types share no punch base, so the same three fields are listed for each; a
// field added to both has to be registered in both places.
QV_REFLECT_TYPE(PositionPunchUiTweenSettings, UiTweenSettings)
    .Field("PunchDirection", &PositionPunchUiTweenSettings::PunchDirection)
    .Field("Vibrato", &PositionPunchUiTweenSettings::Vibrato)
    .Field("Elasticity", &PositionPunchUiTweenSettings::Elasticity);

} // namespace qv
