/*
 * Holds two authored colours and the tween that applies them, with Value as the single place that
 * maps a value type to a colour. The tween reads its colours through the shared settings on each
 * call, so it keeps no copy of them.
 */
#pragma once
// Colour of a sprite renderer between a hidden and a shown colour.

#include "platform/engine/basics/Math.h"
#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class SpriteRenderer;
}

namespace qv {

class SpriteRendererUiTweenSettings : public UiTweenSettings {
public:
    engine::Color StartColor{0, 0, 0, 0};
    engine::Color EndColor{0, 0, 0, 0};

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
    // Only Target gives EndColor; any other type falls back to StartColor. The reference points
    // into these settings and is valid only while they exist.
    const engine::Color& Value(AnimationTargetValueType type) const {
        return type == AnimationTargetValueType::Target ? EndColor : StartColor;
    }
};

class SpriteRendererUiAnimationTween : public UiAnimationTweenBase<SpriteRendererUiTweenSettings> {
public:
    SpriteRendererUiAnimationTween(std::shared_ptr<SpriteRendererUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    // Set by SetTarget; empty when the target has no such component.
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

} // namespace qv
