#pragma once
// A pause in a sequence: waits the duration of the type (after its delay) and does nothing else.

#include "ui/tweens/UiTweenSettings.h"

namespace qv {

class DelayUiTweenSettings : public UiTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class DelayUiAnimationTween : public UiAnimationTweenBase<DelayUiTweenSettings> {
public:
    explicit DelayUiAnimationTween(std::shared_ptr<DelayUiTweenSettings> settings);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType) override {}
    void SetTarget(engine::GameObject*) override {}
};

} // namespace qv
