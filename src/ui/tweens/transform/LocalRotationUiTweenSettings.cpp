/*
 * Turns an object by a relative rotation tween, or sets its local angles outright. The settings
 * create the animation for a target, and both ways of moving take their angles from the same Value
 * call, so one setting is an offset in a play and an absolute rotation when forced.
 */
#include "ui/tweens/transform/LocalRotationUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> LocalRotationUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<LocalRotationUiAnimationTween>(Self<LocalRotationUiTweenSettings>(), target);
}

LocalRotationUiAnimationTween::LocalRotationUiAnimationTween(std::shared_ptr<LocalRotationUiTweenSettings> settings,
                                                             engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void LocalRotationUiAnimationTween::SetTarget(engine::GameObject* target) {
    _animateObject = target;
    if (!target) LogMissingTweenComponent("LocalRotationUiAnimationTween", target, "transform");
}

engine::Tween LocalRotationUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    // With no target the caller gets an empty tween and its callback is never attached.
    if (!_animateObject) return engine::Tween();
    engine::Tween tween = engine::TweenLocalRotate(_animateObject->transform(), _settings->Value(type),
                                                   _settings->GetDuration(type), _settings->RotateMode);
    // Makes the angles an offset, so plays add up: with 90 about z, an object at 30 ends at 120
    // and a second play takes it to 210, while forcing gives 90 each time.
    tween.SetRelative(true);
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

void LocalRotationUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    if (_animateObject) _animateObject->transform()->SetLocalEulerAngles(_settings->Value(type));
}

QV_REFLECT_TYPE(LocalRotationUiTweenSettings, UiTweenSettings)
    .Field("StartValue", &LocalRotationUiTweenSettings::StartValue)
    .Field("EndValue", &LocalRotationUiTweenSettings::EndValue)
    .Field("RotateMode", &LocalRotationUiTweenSettings::RotateMode);

} // namespace qv
