#pragma once
// Base of the pairs that do one thing once a play has waited its delay and duration (spawn an
// effect, play an impact, switch an object): they never play when hiding once validated.

#include "ui/tweens/UiTweenSettings.h"

namespace qv {

class OneTimePlayUiAnimationTweenSettings : public UiTweenSettings {
public:
    void Validate(engine::GameObject* owner) override;
};

class OneTimePlayUiAnimationTween : public UiAnimationTweenBase<UiTweenSettings> {
public:
    explicit OneTimePlayUiAnimationTween(std::shared_ptr<UiTweenSettings> settings)
        : UiAnimationTweenBase(std::move(settings)) {}
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType) override {}
    void SetTarget(engine::GameObject*) override {}

    // Runs after the completion callback.
    virtual void FinishPlay() = 0;
};

} // namespace qv
