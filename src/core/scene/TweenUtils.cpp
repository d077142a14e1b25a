/*
 * Builds two position tweens. One animates an offset and adds the anchor's position at every
 * write; the other turns a speed into a duration and hands over to the library's move. A null
 * transform gives an empty tween.
 */
#include "core/scene/TweenUtils.h"

#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace qv {

engine::Tween TweenUtils::DOMoveInTargetLocalSpace(engine::Transform* transform, engine::Transform* target,
                                                   engine::Vector3 targetLocalEndPosition, float duration) {
    if (!transform || !target) {
        engine::Log::Error("TweenUtils: a move in target space needs both transforms");
        return {};
    }
    // The lambdas run long after this call, so they look both objects up through handles each
    // time.
    engine::Ref<engine::Transform> self(transform);
    engine::Ref<engine::Transform> anchor(target);
    // The target may die first: the offset then counts from where it was last seen.
    auto lastAnchor = std::make_shared<engine::Vector3>(target->position());
    // This lambda is copied into the getter and the setter; the shared pointer gives both copies
    // one last-seen position.
    auto anchorPosition = [anchor, lastAnchor] {
        if (engine::Transform* live = anchor.Get()) *lastAnchor = live->position();
        return *lastAnchor;
    };
    return engine::Tweens::To<engine::Vector3>(
               [self, anchorPosition] {
                   engine::Transform* t = self.Get();
                   return t ? t->position() - anchorPosition() : engine::Vector3(0);
               },
               [self, anchorPosition](engine::Vector3 offset) {
                   // With an offset of (1, 0, 0) and the target now at (20, 0, 0), the transform
                   // is put at (21, 0, 0).
                   if (engine::Transform* t = self.Get()) t->SetPosition(offset + anchorPosition());
               },
               targetLocalEndPosition, duration)
        .SetTarget(transform)
        .SetLink(transform);
}

engine::Tween TweenUtils::DOMoveSpeed(engine::Transform* transform, engine::Vector3 targetPosition, float speed) {
    if (!transform) return {};
    const float distance = glm::length(targetPosition - transform->position());
    // A distance of 10 at speed 4 takes 2.5 seconds.
    const float duration = speed > 0 ? distance / speed : 0.0f;
    return engine::TweenMove(transform, targetPosition, duration);
}

} // namespace qv
