/*
 * Ties a collider's life to the physics server and answers geometric queries about it. Enabling
 * registers it; disabling, destroying or deleting it unregisters it if a server is set. The
 * queries place the shape through WorldPose, which reads the transform at the time of the call and
 * not a pose stored by the last step. bounds and Raycast also need a built shape in the world,
 * while ClosestPoint does not.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsServer.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace bt;

Collider::Collider() = default;

Collider::~Collider() {
    if (_server) _server->Unregister(this, false);
}

void Collider::Awake() {}

void Collider::OnEnable() { Engine::Get().Server<PhysicsServer>().Register(this); }

void Collider::OnDisable() {
    if (_server) _server->Unregister(this, true);
}

void Collider::OnDestroy() {
    if (_server) _server->Unregister(this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    // In the world the recorded _body answers, even when it is null; otherwise the nearest living
    // Rigidbody is searched for from this object upwards.
    if (_inWorld) return _body;
    for (GameObject* g = gameObject(); g; g = g->Parent())
        if (auto* r = g->GetComponent<Rigidbody>(); r && r->IsAlive()) return r;
    return nullptr;
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
    Transform* t = transform();
    rotation = t->rotation();
    // The centre is scaled before it is rotated: (1, 0, 0) at scale 2, turned 90 degrees about Z,
    // moves the shape by (0, 2, 0).
    position = t->position() + rotation * (center.value() * t->lossyScale());
}

Bounds Collider::bounds() const {
    Bounds b;
    if (!_inWorld || !_shape) return b;
    Vector3 p;
    Quaternion q;
    WorldPose(p, q);
    btVector3 lo, hi;
    _shape->getAabb(Pose(p, q), lo, hi);
    b.center = FromBt((lo + hi) * 0.5f);
    b.extents = FromBt((hi - lo) * 0.5f);
    return b;
}

Vector3 Collider::LocalClosestPoint(Vector3 localPoint, Vector3 scale) const {
    if (!_shape) return localPoint;
    btVector3 lo, hi;
    _shape->getAabb(btTransform::getIdentity(), lo, hi);
    return glm::clamp(localPoint, FromBt(lo), FromBt(hi));
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    Vector3 p;
    Quaternion q;
    WorldPose(p, q);
    const Vector3 local = glm::inverse(q) * (position - p);
    // Scale is not undone in local, so the shape is measured in world units; abs keeps a mirrored
    // object from giving negative sizes.
    return p + q * LocalClosestPoint(local, glm::abs(transform()->lossyScale()));
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    hit = {};
    // The distance test is written as a negation so that NaN is refused too.
    if (!_inWorld || !_shape || !(maxDistance > 0)) return false;
    const Vector3 dir = math::SafeNormalize(ray.direction);
    if (glm::length(dir) < 0.5f) return false;
    // The cap keeps the end point finite when maxDistance is infinite.
    const float length = std::min(maxDistance, 1e5f);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    Vector3 p;
    Quaternion q;
    WorldPose(p, q);
    btCollisionObject probe;
    probe.setCollisionShape(_shape.get());
    probe.setWorldTransform(Pose(p, q));
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &probe, _shape.get(),
                                    probe.getWorldTransform(), result);
    if (!result.hasHit()) return false;
    hit.point = FromBt(result.m_hitPointWorld);
    hit.normal = FromBt(result.m_hitNormalWorld.length2() > 0 ? result.m_hitNormalWorld.normalized() : result.m_hitNormalWorld);
    // The fraction runs along the capped length: 0.2 of 50 units is a distance of 10.
    hit.distance = length * result.m_closestHitFraction;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedRigidbody();
    return true;
}

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

} // namespace engine
