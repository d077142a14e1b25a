/*
 * Separates what a random spread needs in general from how a position is stored. The base settings
 * carry the radius range and the axis mask, and the base tween stores its target. The anchored
 * pair adds the rest: its settings create the tween, which looks up the RectTransform and moves
 * it.
 */
#pragma once
// Spreads an element out to a random spot near where it is, drawn anew on every play.

#include "core/math/ranges/MinMaxFloat.h"
#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class RectTransform;
}

namespace qv {

class SpreadOutUiTweenSettings : public UiTweenSettings {
public:
    MinMaxFloat Radius;
    // Bit mask with x 2, y 4 and z 8, so 14 leaves all three free to move.
    int AxisConstraint = 14;
};

class AnchoredSpreadOutUiTweenSettings : public SpreadOutUiTweenSettings {
public:
    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class SpreadOutUiAnimationTween : public UiAnimationTweenBase<SpreadOutUiTweenSettings> {
public:
    explicit SpreadOutUiAnimationTween(std::shared_ptr<SpreadOutUiTweenSettings> settings)
        : UiAnimationTweenBase(std::move(settings)) {}
    void SetTarget(engine::GameObject* target) override { _animateObject = target; }
    // There is no fixed position to force, since each play draws its own goal.
    void ForceSetTargetValue(AnimationTargetValueType) override {}

protected:
    engine::Ref<engine::GameObject> _animateObject;
};

class AnchoredSpreadOutUiAnimationTween : public SpreadOutUiAnimationTween {
public:
    AnchoredSpreadOutUiAnimationTween(std::shared_ptr<SpreadOutUiTweenSettings> settings, engine::GameObject* target);
    // Replaces the base version without calling it, so it has to store _animateObject itself.
    void SetTarget(engine::GameObject* target) override;
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;

private:
    engine::Ref<engine::RectTransform> _targetRect;
};

} // namespace qv
