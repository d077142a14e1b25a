/*
 * Turns the radius, height and direction fields into a Bullet capsule and into nearest-point
 * answers, both through Measure so that the two agree on the scaled size.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/BulletConvert.h"

namespace engine {

namespace {
struct Dimensions {
    int axis;
    float radius;
    float halfSegment; // half the length of the straight part
};
// With radius 0.5, height 2, direction 1 and scale (1, 3, 2), the wider cross scale 2 gives radius
// 1, and the scaled height 6 leaves a halfSegment of 3 - 1 = 2.
Dimensions Measure(float radius, float height, int direction, Vector3 scale) {
    const int axis = std::clamp(direction, 0, 2);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(1e-4f, std::abs(radius) * across);
    const float h = std::abs(height) * scale[axis];
    return {axis, r, std::max(0.f, h * 0.5f - r)};
}
} // namespace

Collider::ShapeKey CapsuleCollider::GetShapeKey() const {
    return {radius, height, static_cast<float>(direction), center->x, center->y, center->z};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    const Dimensions d = Measure(radius, height, direction, scale);
    switch (d.axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(d.radius, d.halfSegment * 2.f);
    case 2: return std::make_unique<btCapsuleShapeZ>(d.radius, d.halfSegment * 2.f);
    default: return std::make_unique<btCapsuleShape>(d.radius, d.halfSegment * 2.f);
    }
}

Vector3 CapsuleCollider::LocalClosestPoint(Vector3 p, Vector3 scale) const {
    const Dimensions d = Measure(radius, height, direction, scale);
    Vector3 onAxis(0);
    onAxis[d.axis] = std::clamp(p[d.axis], -d.halfSegment, d.halfSegment);
    const Vector3 offset = p - onAxis;
    const float len = glm::length(offset);
    // Points inside come back unchanged, which also keeps a zero len out of the division, because
    // the radius is at least 1e-4.
    return len <= d.radius ? p : onAxis + offset * (d.radius / len);
}

} // namespace engine
