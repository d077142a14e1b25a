/*
 * Shakes the local rotation of an object, or puts a stored rotation back. The settings create the
 * animation for a target. A play takes its strength, vibrato and randomness from the settings
 * whichever type is asked for; the type only selects the duration and is passed on to
 * SetTweenParams.
 */
#include "ui/tweens/transform/ShakeRotationUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> ShakeRotationUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<ShakeRotationUiAnimationTween>(Self<ShakeRotationUiTweenSettings>(), target);
}

ShakeRotationUiAnimationTween::ShakeRotationUiAnimationTween(std::shared_ptr<ShakeRotationUiTweenSettings> settings,
                                                             engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void ShakeRotationUiAnimationTween::SetTarget(engine::GameObject* target) {
    _animateObject = target;
    if (!target) LogMissingTweenComponent("ShakeRotationUiAnimationTween", target, "transform");
}

engine::Tween ShakeRotationUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    if (!_animateObject) return engine::Tween();
    // One strength is spread over all three axes, so the default 10 becomes (10, 10, 10). The last
    // argument makes the shake fade out.
    engine::Tween tween = engine::TweenShakeRotation(_animateObject->transform(), engine::Vector3(_settings->Strength),
                                                     _settings->GetDuration(type), _settings->Vibrato, _settings->Randomness,
                                                     true);
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

// Target has no look of its own, so forcing it leaves the rotation as it is. Only Start writes,
// and StartRotation is used nowhere else: a play neither reads it nor returns to it.
void ShakeRotationUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    if (type == AnimationTargetValueType::Start && _animateObject)
        _animateObject->transform()->SetLocalEulerAngles(_settings->StartRotation);
}

QV_REFLECT_TYPE(ShakeRotationUiTweenSettings, UiTweenSettings)
    .Field("StartRotation", &ShakeRotationUiTweenSettings::StartRotation)
    .Field("Strength", &ShakeRotationUiTweenSettings::Strength)
    .Field("Vibrato", &ShakeRotationUiTweenSettings::Vibrato)
    .Field("Randomness", &ShakeRotationUiTweenSettings::Randomness);

} // namespace qv
