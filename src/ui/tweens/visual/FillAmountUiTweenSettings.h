/*
 * Keeps two fill amounts and the animation that moves an image between them.
 */
#pragma once
// Fill amount of an image between a hidden and a shown value.

#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class Image;
}

namespace qv {

class FillAmountUiTweenSettings : public UiTweenSettings {
public:
    float StartValue = 0;
    float EndValue = 1;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
    // None is treated like Start, so with the defaults only Target gives 1.
    float Value(AnimationTargetValueType type) const { return type == AnimationTargetValueType::Target ? EndValue : StartValue; }
};

class FillAmountUiAnimationTween : public UiAnimationTweenBase<FillAmountUiTweenSettings> {
public:
    FillAmountUiAnimationTween(std::shared_ptr<FillAmountUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    // Set by SetTarget alone and left empty when the target has no image, in which case forcing a
    // value does nothing.
    engine::Ref<engine::Image> _image;
};

} // namespace qv
