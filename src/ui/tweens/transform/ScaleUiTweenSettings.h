#pragma once
// Uniform local scale between a hidden and a shown value; the animation may be limited to
// some axes (x 2, y 4, z 8), forcing always sets all three.

#include "ui/tweens/UiTweenSettings.h"

namespace qv {

class ScaleUiTweenSettings : public UiTweenSettings {
public:
    float StartValue = 0;
    float EndValue = 1;
    int AxisConstraint = 14;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
    float Value(AnimationTargetValueType type) const { return type == AnimationTargetValueType::Target ? EndValue : StartValue; }
};

class ScaleUiAnimationTween : public UiAnimationTweenBase<ScaleUiTweenSettings> {
public:
    ScaleUiAnimationTween(std::shared_ptr<ScaleUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    engine::Ref<engine::GameObject> _animateObject;
};

} // namespace qv
