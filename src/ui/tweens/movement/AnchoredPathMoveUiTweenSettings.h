#pragma once
// Moves an element's anchored position along an authored path of points, optionally turning a
// second object to face the way it goes. A play ends on the second-to-last point; forcing the
// shown look puts the element on the last one.

#include <vector>

#include "platform/engine/basics/Math.h"
#include "ui/tweens/UiTweenSettings.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace qv {

class AnchoredPathMoveUiTweenSettings : public UiTweenSettings {
public:
    // Authored alongside; the tween moves its own target's rect.
    engine::Ref<engine::RectTransform> MoveTarget;
    engine::Ref<engine::Transform> RotationTarget;
    std::vector<engine::Vector3> Path;
    bool IsRotation = false;
    float RotationLerp = 0;

    std::shared_ptr<IUiAnimationTween> TweenImplementation(engine::GameObject* target) override;
    // The point at path parameter v (segment floor(v), clamped within the path).
    engine::Vector3 PointAt(float v, engine::Vector3* segmentDirection = nullptr) const;
    // Degrees about the y axis that face a direction: the angle from up, negative to the left.
    static float FacingAngle(engine::Vector3 direction);
};

class AnchoredPathMoveUiAnimationTween : public UiAnimationTweenBase<AnchoredPathMoveUiTweenSettings> {
public:
    AnchoredPathMoveUiAnimationTween(std::shared_ptr<AnchoredPathMoveUiTweenSettings> settings, engine::GameObject* target);
    // A path of fewer than two points only waits out the duration and moves nothing.
    engine::Tween Animate(AnimationTargetValueType type, std::function<void()> callback) override;
    void ForceSetTargetValue(AnimationTargetValueType type) override;
    void SetTarget(engine::GameObject* target) override;

private:
    void Step(float v);

    engine::Ref<engine::RectTransform> _moveRoot;
    engine::Ref<engine::Transform> _rotationRoot;
};

} // namespace qv
