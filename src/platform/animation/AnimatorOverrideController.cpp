/*
 * Swaps the clips of a wrapped controller without touching its states, which other animators may
 * share. A swap is keyed by the name of the clip stored on the state, and a slot without one asks
 * the wrapped controller, which may itself be an override controller. Source passes through such
 * layers down to the controller that owns the states.
 */
#include "platform/animation/AnimatorOverrideController.h"

#include "platform/engine/basics/Log.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base)
    : runtimeAnimatorController(std::move(base)) {
    if (runtimeAnimatorController) name = runtimeAnimatorController->name + " (override)";
}

const AnimatorController* AnimatorOverrideController::Source() const {
    return runtimeAnimatorController ? runtimeAnimatorController->Source() : nullptr;
}

// The name is matched against the state's stored clip, but the answer comes from the wrapped
// controller, so an override made there for "Idle" shows through.
std::shared_ptr<AnimationClip> AnimatorOverrideController::BaseClip(const std::string& clipName) const {
    const AnimatorController* source = Source();
    if (!source) return nullptr;
    for (const auto& state : source->states)
        if (state.clip && state.clip->name == clipName) return runtimeAnimatorController->ClipOf(state);
    return nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ClipOf(const AnimatorState& state) const {
    if (state.clip) {
        auto it = _overrides.find(state.clip->name);
        if (it != _overrides.end()) return it->second;
    }
    return runtimeAnimatorController ? runtimeAnimatorController->ClipOf(state) : state.clip;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Get(const std::string& clipName) const {
    auto it = _overrides.find(clipName);
    return it != _overrides.end() ? it->second : BaseClip(clipName);
}

bool AnimatorOverrideController::Set(const std::string& clipName, std::shared_ptr<AnimationClip> clip) {
    // Tested for a null clip too, so clearing an unknown slot also returns false.
    if (!BaseClip(clipName)) {
        Log::Warning("AnimatorOverrideController '" + name + "': no state plays a clip named '" + clipName + "'");
        return false;
    }
    if (clip) _overrides[clipName] = std::move(clip);
    else _overrides.erase(clipName);
    return true;
}

} // namespace engine
