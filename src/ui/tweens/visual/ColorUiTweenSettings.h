/*
 * Holds two colours and the animation that moves a graphic between them, picking one by the
 * requested type.
 */
#pragma once
// Colour of a UI graphic (image or text) between a hidden and a shown colour.

#include "platform/engine/basics/Math.h"
#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class Graphic;
}

namespace qv {

class ColorUiTweenSettings : public UiTweenSettings {
public:
    // Both defaults have zero alpha, so a graphic is fully transparent in either look until the
    // colours are set.
    engine::Color StartColor{0, 0, 0, 0};
    engine::Color EndColor{0, 0, 0, 0};

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
    // Returns a reference into the settings, valid only while they live. None gives StartColor, as
    // Start does.
    const engine::Color& Value(AnimationTargetValueType type) const {
        return type == AnimationTargetValueType::Target ? EndColor : StartColor;
    }
};

class ColorUiAnimationTween : public UiAnimationTweenBase<ColorUiTweenSettings> {
public:
    ColorUiAnimationTween(std::shared_ptr<ColorUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    engine::Ref<engine::Graphic> _graphics;
};

} // namespace qv
