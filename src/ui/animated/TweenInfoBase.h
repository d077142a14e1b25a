#pragma once
// A small authored tween description: how long, toward which value, along which curve.

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/basics/Math.h"

namespace qv {

template <typename T> struct TweenInfoBase {
    float Duration = 0;
    T Value{};
    engine::AnimationCurve Curve;
};

struct TweenInfo : TweenInfoBase<float> {};
struct TweenInfoVector : TweenInfoBase<engine::Vector3> {};

} // namespace qv
