#pragma once
// A quadratic Bezier path through three scene transforms (start, control point, end), read at
// their current world positions.

#include "core/math/curves/BezierDataInfo.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
}

namespace qv {

struct BezierData {
    engine::Ref<engine::Transform> Point1;
    engine::Ref<engine::Transform> Point2;
    engine::Ref<engine::Transform> Point3;
    int Amount = 0;

    // The current world positions; a missing or destroyed transform is logged and reads as the origin.
    BezierDataInfo Info() const;
};

} // namespace qv
