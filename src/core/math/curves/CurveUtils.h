#pragma once
// Operations on keyed animation curves: inverting a curve (time and value swapped) and reading
// its length.

#include "platform/animation/AnimationCurve.h"

namespace qv {

class CurveUtils {
public:
    // Samples the source every 0.01 from 0 up to its last key and swaps time and value, then
    // smooths the tangents. Sampled values that repeat an earlier key's time are dropped.
    static engine::AnimationCurve Inverse(const engine::AnimationCurve& sourceCurve);
    // One key per source key with time and value swapped and the tangents inverted (a flat
    // tangent becomes an infinite one, which holds its segment's start value).
    static engine::AnimationCurve InverseCurveLinear(const engine::AnimationCurve& sourceCurve);
    // The time of the last key; 0 (logged) for a curve without keys.
    static float LastTime(const engine::AnimationCurve& curve);
    static int LastTimeInt(const engine::AnimationCurve& curve);
};

} // namespace qv
