#pragma once
// Local rotation: a play turns the object by the value's angles on top of the rotation it has
// when the play starts; forcing sets the angles themselves.

#include "platform/engine/basics/Math.h"
#include "platform/tween/TransformTweens.h"
#include "ui/tweens/UiTweenSettings.h"

namespace qv {

class LocalRotationUiTweenSettings : public UiTweenSettings {
public:
    engine::Vector3 StartValue{0};
    engine::Vector3 EndValue{0};
    engine::RotateMode RotateMode = engine::RotateMode::FastBeyond360;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
    engine::Vector3 Value(AnimationTargetValueType type) const {
        return type == AnimationTargetValueType::Target ? EndValue : StartValue;
    }
};

class LocalRotationUiAnimationTween : public UiAnimationTweenBase<LocalRotationUiTweenSettings> {
public:
    LocalRotationUiAnimationTween(std::shared_ptr<LocalRotationUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    engine::Ref<engine::GameObject> _animateObject;
};

} // namespace qv
