/*
 * Animates or sets the local scale of an object from a single number used for x, y and z alike.
 * The settings create the animation for a target, and Value picks the number for each play or
 * forced change. Only the goal is handed to the tween, so StartValue plays no part in a play
 * towards Target.
 */
#include "ui/tweens/transform/ScaleUiTweenSettings.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"

namespace qv {

std::shared_ptr<IUiAnimationTween> ScaleUiTweenSettings::TweenImplementation(engine::GameObject* target) {
    return std::make_shared<ScaleUiAnimationTween>(Self<ScaleUiTweenSettings>(), target);
}

ScaleUiAnimationTween::ScaleUiAnimationTween(std::shared_ptr<ScaleUiTweenSettings> settings, engine::GameObject* target)
    : UiAnimationTweenBase(std::move(settings)) {
    SetTarget(target);
}

void ScaleUiAnimationTween::SetTarget(engine::GameObject* target) {
    _animateObject = target;
    if (!target) LogMissingTweenComponent("ScaleUiAnimationTween", target, "transform");
}

engine::Tween ScaleUiAnimationTween::Animate(AnimationTargetValueType type, std::function<void()> callback) {
    if (!_animateObject) return engine::Tween();
    engine::Tween tween = engine::TweenScale(_animateObject->transform(), engine::Vector3(_settings->Value(type)),
                                             _settings->GetDuration(type));
    // The setting is a plain int holding a sum of axis bits and is cast without a check. The
    // default 14 is 2 + 4 + 8, all three axes; 6 would animate x and y and leave z alone.
    tween.SetOptions(static_cast<engine::AxisConstraint>(_settings->AxisConstraint));
    if (callback) tween.OnComplete(std::move(callback));
    _settings->SetTweenParams(tween, type);
    return tween;
}

void ScaleUiAnimationTween::ForceSetTargetValue(AnimationTargetValueType type) {
    if (_animateObject) _animateObject->transform()->SetLocalScale(engine::Vector3(_settings->Value(type)));
}

QV_REFLECT_TYPE(ScaleUiTweenSettings, UiTweenSettings)
    .Field("StartValue", &ScaleUiTweenSettings::StartValue)
    .Field("EndValue", &ScaleUiTweenSettings::EndValue)
    .Field("AxisConstraint", &ScaleUiTweenSettings::AxisConstraint);

} // namespace qv
