/*
 * Builds the Bullet sphere and finds closest points from one scaled radius, so both agree under
 * uneven scale.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/BulletConvert.h"

namespace engine {

namespace {
float ScaledRadius(float radius, Vector3 scale) {
    // The largest axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    return std::max(1e-4f, std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}
} // namespace

Collider::ShapeKey SphereCollider::GetShapeKey() const { return {radius, center->x, center->y, center->z}; }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius, scale));
}

Vector3 SphereCollider::LocalClosestPoint(Vector3 p, Vector3 scale) const {
    const float r = ScaledRadius(radius, scale);
    const float d = glm::length(p);
    // Inside points return unchanged, which also keeps d = 0 out of the division.
    return d <= r ? p : p * (r / d);
}

} // namespace engine
