#pragma once
// A controller seen through clip overrides: each slot is named after a clip of the base controller
// ("Idle") and may hold another clip, which every state playing that clip plays instead.

#include <map>
#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base);

    std::shared_ptr<RuntimeAnimatorController> runtimeAnimatorController;

    const AnimatorController* Source() const override;
    std::shared_ptr<AnimationClip> ClipOf(const AnimatorState& state) const override;

    // The clip the slot plays now: the override, or the base controller's own clip of that name
    // (null when no state plays a clip of that name).
    std::shared_ptr<AnimationClip> Get(const std::string& clipName) const;
    // A null clip clears the override. Returns false (and logs) when no state plays a clip of that name.
    bool Set(const std::string& clipName, std::shared_ptr<AnimationClip> clip);
    int overridesCount() const { return static_cast<int>(_overrides.size()); }

private:
    std::shared_ptr<AnimationClip> BaseClip(const std::string& clipName) const;
    std::map<std::string, std::shared_ptr<AnimationClip>> _overrides;
};

} // namespace engine
