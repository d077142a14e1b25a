/*
 * Pairs settings that hold two flexible sizes with animations that move a layout element between
 * them. The settings create the animation, and the animation keeps them and asks Value for its
 * goal on each play.
 */
#pragma once
// A flexible size of a layout element between a hidden and a shown value; the two concrete
// pairs pick the height or the width.

#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class LayoutElement;
}

namespace qv {

class LayoutElementUiTweenSettings : public UiTweenSettings {
public:
    float StartValue = 0;
    float EndValue = 1;
    // Only Target gives EndValue; None falls to StartValue together with Start. With the defaults,
    // Target gives 1 and the others 0.
    float Value(AnimationTargetValueType type) const { return type == AnimationTargetValueType::Target ? EndValue : StartValue; }
};

class LayoutElementUiAnimationTween : public UiAnimationTweenBase<LayoutElementUiTweenSettings> {
public:
    LayoutElementUiAnimationTween(std::shared_ptr<LayoutElementUiTweenSettings> settings);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

    // Read by the tween through its getter, so an override must return something sensible even
    // without an element; both versions here give 0.
    virtual float CurrentValue() const = 0;
    virtual void SetValue(float value) = 0;

protected:
    // Empty when the last target had no layout element, so it is tested before each use.
    engine::Ref<engine::LayoutElement> _layoutElement;
};

class FlexHeightLEUiTweenSettings : public LayoutElementUiTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class FlexWidthLEUiTweenSettings : public LayoutElementUiTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class FlexHeightLEUiAnimationTween : public LayoutElementUiAnimationTween {
public:
    FlexHeightLEUiAnimationTween(std::shared_ptr<LayoutElementUiTweenSettings> settings, engine::GameObject* target);
    float CurrentValue() const override;
    void SetValue(float value) override;
};

class FlexWidthLEUiAnimationTween : public LayoutElementUiAnimationTween {
public:
    FlexWidthLEUiAnimationTween(std::shared_ptr<LayoutElementUiTweenSettings> settings, engine::GameObject* target);
    float CurrentValue() const override;
    void SetValue(float value) override;
};

} // namespace qv
