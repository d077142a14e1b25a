#pragma once
// A sphere around the centre; the radius grows with the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Tracked<float> radius{this, 0.5f};

    ShapeKey GetShapeKey() const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    Vector3 LocalClosestPoint(Vector3 localPoint, Vector3 scale) const override;
};

} // namespace engine
