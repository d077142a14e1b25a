#pragma once
// Pushes one parameter to a set of animators, and asks an animator for a parameter.

#include <vector>

#include "core/events/AnimatorParameter.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Animator;
}

namespace qv::AnimatorUtills {

class AnimatorHelper {
public:
    // In list order; destroyed animators are skipped.
    static void AnimatorsSet(const std::vector<engine::Ref<engine::Animator>>& animators,
                             const AnimatorParameter& parameter);
    static bool HasParameter(const engine::Animator* animator, int paramName);
};

} // namespace qv::AnimatorUtills
