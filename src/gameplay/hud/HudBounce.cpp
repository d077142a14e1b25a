/*
 * Plays the scale bounce of HUD counters and measures how long an animator's clips can run. One
 * tween handle per bounce object tells whether a bounce is under way, and so whether a new one may
 * start.
 */
#include "gameplay/hud/HudBounce.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace qv {

void HudBounce::Play(engine::Transform* target, float scaleValue, float duration, const engine::AnimationCurve& curve) {
    if (!target || _tween.IsActive()) return;
    _tween = engine::TweenScale(target, engine::Vector3(scaleValue), duration);
    // The tween is linked to the game object whose scale it changes.
    _tween.SetEase(curve).SetLink(target->gameObject());
}

void HudBounce::Kill() {
    if (_tween.IsActive()) _tween.Kill();
    _tween = {};
}

float LongestClipLength(const engine::Animator* animator) {
    float longest = 0;
    if (!animator || !animator->runtimeAnimatorController) return longest;
    const engine::RuntimeAnimatorController& controller = *animator->runtimeAnimatorController;
    const engine::AnimatorController* source = controller.Source();
    if (!source) return longest;
    // States without a clip are passed over; clips of 0.4 s and 1.2 s give 1.2.
    for (const engine::AnimatorState& state : source->states)
        if (auto clip = controller.ClipOf(state)) longest = std::max(longest, clip->length);
    return longest;
}

} // namespace qv
