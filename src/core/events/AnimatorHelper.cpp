/*
 * Applies one parameter to a list of animators and searches an animator's parameters by name hash.
 */
#include "core/events/AnimatorHelper.h"

#include "platform/animation/Animator.h"

namespace qv::AnimatorUtills {

void AnimatorHelper::AnimatorsSet(const std::vector<engine::Ref<engine::Animator>>& animators,
                                  const AnimatorParameter& parameter) {
    for (const auto& animator : animators)
        if (engine::Animator* live = animator.Get()) parameter.PushToAnimator(live);
}

// Hashes are compared, not texts, so paramName must be the same kind of hash as nameHash. A null
// animator counts as having no parameters.
bool AnimatorHelper::HasParameter(const engine::Animator* animator, int paramName) {
    if (!animator) return false;
    for (const auto& parameter : animator->parameters())
        if (parameter.nameHash == paramName) return true;
    return false;
}

} // namespace qv::AnimatorUtills
