#pragma once
// A fading shake of the local rotation; forcing the hidden look puts the start rotation back.

#include "platform/engine/basics/Math.h"
#include "ui/tweens/UiTweenSettings.h"

namespace qv {

class ShakeRotationUiTweenSettings : public UiTweenSettings {
public:
    engine::Vector3 StartRotation{0};
    float Strength = 10;
    int Vibrato = 2;
    float Randomness = 0;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class ShakeRotationUiAnimationTween : public UiAnimationTweenBase<ShakeRotationUiTweenSettings> {
public:
    ShakeRotationUiAnimationTween(std::shared_ptr<ShakeRotationUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    engine::Ref<engine::GameObject> _animateObject;
};

} // namespace qv
