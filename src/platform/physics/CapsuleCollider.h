#pragma once
// A capsule around the centre along one axis (0 X, 1 Y, 2 Z); height is the full length
// including both caps, and is never less than the diameter.

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Tracked<float> radius{this, 0.5f};
    Tracked<float> height{this, 2.f};
    Tracked<int> direction{this, 1};

    ShapeKey GetShapeKey() const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    Vector3 LocalClosestPoint(Vector3 localPoint, Vector3 scale) const override;
};

} // namespace engine
