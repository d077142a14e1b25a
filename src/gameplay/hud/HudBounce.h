#pragma once
// The bounce of a HUD counter: the target's scale runs towards the bounce value along a curve
// that comes back to 0, so the scale returns; a bounce asked for while one runs is ignored.

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace qv {

class HudBounce {
public:
    void Play(engine::Transform* target, float scaleValue, float duration, const engine::AnimationCurve& curve);
    void Kill();
    bool IsPlaying() const { return _tween.IsActive(); }

private:
    engine::Tween _tween;
};

// The longest clip of the animator's states (0 without a controller): how long any of its
// animations can take to send the event its end is awaited by.
float LongestClipLength(const engine::Animator* animator);

} // namespace qv
