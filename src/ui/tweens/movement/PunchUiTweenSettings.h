/*
 * Pairs each kind of punch settings with the tween that plays it. TweenImplementation on the
 * settings creates the tween, which holds a reference to the one component it moves. The two pairs
 * are independent of each other and differ in the vector type of the direction and in the
 * component moved.
 */
#pragma once
// Punches: the position shoots toward a direction and settles back where it started, as an
// element's anchored position or a transform's local position. Forcing does nothing.

#include "platform/engine/basics/Math.h"
#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace qv {

class AnchoredPunchUiTweenSettings : public UiTweenSettings {
public:
    // Two axes, as an anchored position has. Left at zero there is nothing to punch toward, so a
    // direction has to be authored.
    engine::Vector2 PunchDirection{0};
    int Vibrato = 10;
    float Elasticity = 1;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class PositionPunchUiTweenSettings : public UiTweenSettings {
public:
    // Three axes, so this punch can also move in depth, unlike the anchored one.
    engine::Vector3 PunchDirection{0};
    int Vibrato = 10;
    float Elasticity = 1;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
};

class AnchoredPunchUiAnimationTween : public UiAnimationTweenBase<AnchoredPunchUiTweenSettings> {
public:
    AnchoredPunchUiAnimationTween(std::shared_ptr<AnchoredPunchUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    // A punch ends where it began, so there is no start or target value to put in place.
    void ForceSetTargetValue(AnimationTargetValueType) override {}
    void SetTarget(engine::GameObject* target) override;

private:
    engine::Ref<engine::RectTransform> _targetRect;
};

class PositionPunchUiAnimationTween : public UiAnimationTweenBase<PositionPunchUiTweenSettings> {
public:
    PositionPunchUiAnimationTween(std::shared_ptr<PositionPunchUiTweenSettings> settings, engine::GameObject* target);
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType) override {}
    void SetTarget(engine::GameObject* target) override;

private:
    engine::Ref<engine::Transform> _target;
};

} // namespace qv
