#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletConvert.h"

namespace engine {

Collider::ShapeKey BoxCollider::GetShapeKey() const { return {size->x, size->y, size->z, center->x, center->y, center->z}; }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    const Vector3 half = glm::max(glm::abs(size.value() * scale) * 0.5f, Vector3(1e-4f));
    auto box = std::make_unique<btBoxShape>(bt::ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

Vector3 BoxCollider::LocalClosestPoint(Vector3 p, Vector3 scale) const {
    const Vector3 half = glm::abs(size.value() * scale) * 0.5f;
    return glm::clamp(p, -half, half);
}

} // namespace engine
