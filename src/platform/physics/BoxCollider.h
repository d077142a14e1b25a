#pragma once
// An axis-aligned box in the object's space: size along each axis around the centre.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Tracked<Vector3> size{this, Vector3(1)};

    ShapeKey GetShapeKey() const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    Vector3 LocalClosestPoint(Vector3 localPoint, Vector3 scale) const override;
};

} // namespace engine
