#pragma once
// Two move tweens the tween library lacks: a move relative to a moving target, and a move at a
// speed instead of over a duration.

#include "platform/engine/basics/Math.h"
#include "platform/tween/Tween.h"

namespace engine {
class Transform;
}

namespace qv {

class TweenUtils {
public:
    // Tweens the offset from the target's position (not its rotation or scale), so the move
    // follows the target while it runs. The tween's target is the transform.
    static engine::Tween DOMoveInTargetLocalSpace(engine::Transform* transform, engine::Transform* target,
                                                  engine::Vector3 targetLocalEndPosition, float duration);
    // Duration = distance / speed; a speed that is not positive arrives at once.
    static engine::Tween DOMoveSpeed(engine::Transform* transform, engine::Vector3 targetPosition, float speed);
};

} // namespace qv
