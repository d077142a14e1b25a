#pragma once
// A three-point quadratic Bezier path by positions (start, control point, end) with its sample
// count, and the ways its control point can be lifted.

#include "platform/engine/basics/Math.h"

namespace qv {

enum class BezierMiddlePointHeightType { None = 0, AddUp = 1, AddYToStart = 2, AddYToEnd = 3, ResetY = 4 };

struct BezierDataHeightInfo {
    BezierMiddlePointHeightType Type = BezierMiddlePointHeightType::None;
    float Height = 0.0f;

    static const BezierDataHeightInfo Default;
};

inline const BezierDataHeightInfo BezierDataHeightInfo::Default{BezierMiddlePointHeightType::ResetY, 1.0f};

struct BezierDataInfo {
    engine::Vector3 Point1{0.0f};
    engine::Vector3 Point2{0.0f};
    engine::Vector3 Point3{0.0f};
    int Amount = 0;

    // Moves the control point's height; its x and z stay.
    void ApplyHeight(const BezierDataHeightInfo& info);
};

} // namespace qv
