#pragma once
// A change of the time scale: to which scale, over how many real seconds, and with which ease
// (or the authored curve when the ease is the custom-curve kind).

#include "platform/animation/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace qv {

class TimeChangeInfo {
public:
    TimeChangeInfo() = default;
    TimeChangeInfo(float timeScale, float switchDuration) : TimeScale(timeScale), SwitchDuration(switchDuration) {}

    float TimeScale = 1.0f;
    float SwitchDuration = 0.5f;
    engine::Ease Ease = engine::Ease::OutQuad;
    engine::AnimationCurve SwitchCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // Each read gives a new record, so a caller may edit what it got.
    static TimeChangeInfo Default() { return {1.0f, 0.5f}; }
    static TimeChangeInfo DefaultForce() { return {1.0f, 0.0f}; }
    static TimeChangeInfo DefaultSlowMo() { return {0.05f, 0.5f}; }
    static TimeChangeInfo DefaultSlowMoForce() { return {0.05f, 0.0f}; }
};

} // namespace qv
