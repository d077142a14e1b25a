/*
 * Carries a component's settings and commands to its Bullet body. Setters and forces act on the
 * Bullet body at once, while MovePosition and MoveRotation only store a target for the server. The
 * public fields reach Bullet through ApplySettings, which compares them with the _applied copies
 * and passes on the differences. Most calls test isKinematic itself, so they follow a change at
 * once, but pose setters test _appliedKinematic, the state Bullet currently has.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsServer.h"

namespace engine {

using namespace bt;

namespace {
// Stands in for the shape of a body without colliders (it is filtered out of every pair).
btSphereShape& PlaceholderShape() {
    static btSphereShape shape(0.05f);
    return shape;
}

// Drag as a per-second rate turned into Bullet's damping for one step of dt.
float DampingFor(float drag, float dt) {
    // Bullet multiplies velocity by (1 - damping)^dt, so the root 1/dt makes one step scale it by
    // 1 / (1 + drag * dt). Drag 1 at dt 0.02 keeps 1/1.02 per step, which is about 0.37 per second
    // and gives damping 0.63.
    if (!(drag > 0) || !(dt > 0)) return 0.f;
    const float keep = std::pow(1.f / (1.f + drag * dt), 1.f / dt);
    return std::clamp(1.f - keep, 0.f, 1.f);
}
} // namespace

// The body has no motion state, so poses are set and read explicitly. Mass and inertia are
// provisional: _appliedMass starts at -1, which makes the first ApplySettings replace them.
Rigidbody::Rigidbody() {
    _compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &PlaceholderShape(), btVector3(1, 1, 1));
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    _body->setUserIndex(KindBody);
    _body->setSleepingThresholds(0.1f, 0.1f);
}

Rigidbody::~Rigidbody() {
    if (_server) _server->Unregister(this);
}

// The pose is set before registering, so the server receives the body where its object stands and
// not at the origin.
void Rigidbody::Awake() {
    Transform* t = transform();
    _body->setCenterOfMassTransform(Pose(t->position(), t->rotation()));
    Engine::Get().Server<PhysicsServer>().Register(this);
}

void Rigidbody::OnDestroy() {
    if (_server) _server->Unregister(this);
}

float Rigidbody::EffectiveInverseMass() const { return isKinematic ? 0.f : 1.f / std::max(mass.value(), 1e-7f); }

// The order matters: inertia and sweep sizes are measured on the current shape, and gravity needs
// the new mass.
void Rigidbody::ApplySettings(float dt) {
    btRigidBody& rb = *_body;
    // Triggers are not in _children, so a body with triggers alone also gets the placeholder.
    const bool shapeEmpty = _children.empty();
    btCollisionShape* wanted = shapeEmpty     ? static_cast<btCollisionShape*>(&PlaceholderShape())
                               : _directShape ? _directShape
                                              : static_cast<btCollisionShape*>(_compound.get());
    if (rb.getCollisionShape() != wanted) rb.setCollisionShape(wanted);
    const bool massChanged = isKinematic != _appliedKinematic || mass != _appliedMass;
    if (massChanged) {
        if (!(mass > 0) && !isKinematic && mass != _appliedMass)
            Log::Warning("Rigidbody on '" + GetName() + "' has mass " + std::to_string(mass) + "; using a tiny mass");
        _appliedKinematic = isKinematic;
        _appliedMass = mass;
        if (isKinematic) {
            rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.setMassProps(0.f, btVector3(0, 0, 0));
            // Bullet derives a kinematic body's velocity from the gap between its interpolation
            // pose and its world pose. Clearing the velocities and closing the gap keeps old
            // dynamic motion from pushing others.
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.forceActivationState(DISABLE_DEACTIVATION);
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
        } else {
            const float m = std::max(mass.value(), 1e-7f);
            btVector3 inertia(0, 0, 0);
            if (shapeEmpty) {
                // Inertia of a solid sphere of radius 0.5 (2/5 m r²): mass 2 gives 0.2 per axis.
                // The placeholder's own radius of 0.05 would give 0.002 and let small torques spin
                // the body wildly.
                inertia = btVector3(1, 1, 1) * (0.4f * m * 0.25f);
            } else if (_directShape) {
                // As the compound works it out (a box around the shape), so a body moves the
                // same whichever way its shape is held.
                btVector3 lo, hi;
                _directShape->getAabb(btTransform::getIdentity(), lo, hi);
                const btVector3 l = hi - lo;
                // Extents 1, 2, 3 with mass 12 give inertia 13, 10, 5.
                inertia = btVector3(l.y() * l.y() + l.z() * l.z(), l.x() * l.x() + l.z() * l.z(),
                                    l.x() * l.x() + l.y() * l.y()) *
                          (m / 12.f);
            } else {
                _compound->calculateLocalInertia(m, inertia);
            }
            rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.setMassProps(m, inertia);
            // Must be forced: Bullet's ordinary state change does not replace
            // DISABLE_DEACTIVATION, left from a kinematic phase.
            rb.forceActivationState(ACTIVE_TAG);
            rb.activate(true);
        }
        // setMassProps changes only the local inertia; the world tensor used by torques is
        // refreshed here.
        rb.updateInertiaTensor();
        _appliedGravity = !useGravity; // gravity is set again below
    }
    if (useGravity != _appliedGravity) {
        _appliedGravity = useGravity;
        // Without the flag, the world's own gravity would overwrite this body's zero gravity.
        if (useGravity) rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        else
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    if (!_appliedKinematic) {
        const btVector3 g = useGravity && _server ? ToBt(_server->gravity()) : btVector3(0, 0, 0);
        if (rb.getGravity() != g) rb.setGravity(g);
    }
    // Each frozen axis gets factor 0: constraints 18 (2 + 16) gives (0, 1, 1) for both motion and
    // rotation. The body is woken so that a released axis takes effect on a sleeping one.
    if (constraints != _appliedConstraints) {
        _appliedConstraints = constraints;
        using namespace RigidbodyConstraints;
        rb.setLinearFactor(btVector3(constraints & FreezePositionX ? 0 : 1, constraints & FreezePositionY ? 0 : 1,
                                     constraints & FreezePositionZ ? 0 : 1));
        rb.setAngularFactor(btVector3(constraints & FreezeRotationX ? 0 : 1, constraints & FreezeRotationY ? 0 : 1,
                                      constraints & FreezeRotationZ ? 0 : 1));
        rb.activate(true);
    }
    if (drag != _dampingFor[0] || angularDrag != _dampingFor[1] || dt != _dampingFor[2]) {
        _dampingFor[0] = drag;
        _dampingFor[1] = angularDrag;
        _dampingFor[2] = dt;
        _damping[0] = DampingFor(drag, dt);
        _damping[1] = DampingFor(angularDrag, dt);
        rb.setDamping(_damping[0], _damping[1]);
    }
    if (collisionDetectionMode != _appliedDetection || massChanged) {
        _appliedDetection = collisionDetectionMode;
        if (collisionDetectionMode == CollisionDetectionMode::Discrete) {
            rb.setCcdMotionThreshold(0.f);
            rb.setCcdSweptSphereRadius(0.f);
        } else {
            btVector3 lo, hi;
            rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 size = hi - lo;
            // A body 0.2 thick is swept once it moves more than 0.1 in a step, using a sphere of
            // radius 0.05. The floor keeps the threshold above 0, which would turn sweeping off.
            // All three continuous modes are treated alike.
            const float smallest = std::max(0.01f, std::min({size.x(), size.y(), size.z()}));
            rb.setCcdMotionThreshold(smallest * 0.5f);
            rb.setCcdSweptSphereRadius(smallest * 0.25f);
        }
    }
    _appliedDetect = detectCollisions;
}

Vector3 Rigidbody::velocity() const { return FromBt(_body->getLinearVelocity()); }

namespace {
// Returns true when the caller must drop the value. A NaN let into Bullet would spread to whatever
// the body touches.
bool Reject(const Rigidbody* body, const char* what, bool finite) {
    if (finite) return false;
    Log::Error(std::string("Rigidbody on '") + body->GetName() + "': " + what + " is not finite; ignored");
    return true;
}
} // namespace

void Rigidbody::SetVelocity(Vector3 value) {
    if (isKinematic || Reject(this, "velocity", Finite(value))) return;
    // Frozen axes are zeroed here. Setting a zero velocity leaves a sleeping body asleep.
    _body->setLinearVelocity(ToBt(value) * _body->getLinearFactor());
    if (glm::dot(value, value) > 0) _body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(_body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (isKinematic || Reject(this, "angular velocity", Finite(value))) return;
    // The limit applies before the frozen axes are removed: (6, 8, 0) with limit 7 becomes (4.2,
    // 5.6, 0), and freezing Y then leaves (4.2, 0, 0).
    const float maxW = std::max(0.f, maxAngularVelocity.value());
    if (glm::length(value) > maxW) value = math::ClampMagnitude(value, maxW);
    _body->setAngularVelocity(ToBt(value) * _body->getAngularFactor());
    if (glm::dot(value, value) > 0) _body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return FromBt(_body->getVelocityInLocalPoint(ToBt(worldPoint) - _body->getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const { return FromBt(_body->getWorldTransform().getOrigin()); }

void Rigidbody::SetPosition(Vector3 value) {
    if (Reject(this, "position", Finite(value))) return;
    btTransform pose = _body->getWorldTransform();
    pose.setOrigin(ToBt(value));
    _body->setWorldTransform(pose);
    // A dynamic body moves both poses, making this a teleport. A kinematic one keeps the old
    // interpolation pose, from which Bullet works out its velocity.
    if (!_appliedKinematic) _body->setInterpolationWorldTransform(pose);
    if (Transform* t = transform()) {
        t->SetPosition(value);
        // Records our own transform write as already synced, so it does not look like a move made
        // by other code.
        _syncedVersion = t->Version();
    }
}

Quaternion Rigidbody::rotation() const { return FromBt(_body->getWorldTransform().getRotation()); }

void Rigidbody::SetRotation(Quaternion value) {
    if (Reject(this, "rotation", Finite(value))) return;
    btTransform pose = _body->getWorldTransform();
    pose.setRotation(ToBt(glm::normalize(value)));
    _body->setWorldTransform(pose);
    if (!_appliedKinematic) _body->setInterpolationWorldTransform(pose);
    if (Transform* t = transform()) {
        t->SetRotation(value);
        _syncedVersion = t->Version();
    }
}

void Rigidbody::MovePosition(Vector3 value) {
    if (Reject(this, "move target", Finite(value))) return;
    // position() stays unchanged until the target is used; a second call before then replaces the
    // first.
    _hasMovePosition = true;
    _movePosition = value;
}

void Rigidbody::MoveRotation(Quaternion value) {
    if (Reject(this, "move rotation", Finite(value))) return;
    _hasMoveRotation = true;
    _moveRotation = glm::normalize(value);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic || Reject(this, "force", Finite(force))) return;
    const btVector3 f = ToBt(force);
    // With mass 2, value 10 and dt 0.02, speed grows by 0.1 for Force, 0.2 for Acceleration, 5 for
    // Impulse and 10 for VelocityChange. The first two accumulate until the step; the others act
    // immediately.
    switch (mode) {
    case ForceMode::Force: _body->applyCentralForce(f); break;
    case ForceMode::Acceleration: _body->applyCentralForce(f * std::max(mass.value(), 1e-7f)); break;
    case ForceMode::Impulse: _body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
        _body->setLinearVelocity(_body->getLinearVelocity() + f * _body->getLinearFactor());
        break;
    }
    _body->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (isKinematic || Reject(this, "force", Finite(force))) return;
    const btVector3 f = ToBt(force);
    const btVector3 r = ToBt(worldPoint) - _body->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: _body->applyForce(f, r); break;
    case ForceMode::Acceleration: _body->applyForce(f * std::max(mass.value(), 1e-7f), r); break;
    case ForceMode::Impulse: _body->applyImpulse(f, r); break;
    // Scaling by mass makes the linear change equal f, while the spin still depends on the lever
    // arm and inertia.
    case ForceMode::VelocityChange: _body->applyImpulse(f * std::max(mass.value(), 1e-7f), r); break;
    }
    _body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic || Reject(this, "torque", Finite(torque))) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: _body->applyTorque(t); break;
    case ForceMode::Acceleration: {
        // Angular acceleration times the world inertia tensor.
        const btMatrix3x3& invInertia = _body->getInvInertiaTensorWorld();
        // The inverse is singular while Bullet still holds the body as kinematic, even if
        // isKinematic was just cleared; the torque is then dropped.
        if (invInertia.determinant() != 0) _body->applyTorque(invInertia.inverse() * t);
        break;
    }
    case ForceMode::Impulse: _body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
        _body->setAngularVelocity(_body->getAngularVelocity() + t * _body->getAngularFactor());
        break;
    }
    _body->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::Sleep() {
    // Kinematic bodies keep DISABLE_DEACTIVATION and only lose their velocities.
    if (!isKinematic) _body->forceActivationState(ISLAND_SLEEPING);
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
}

void Rigidbody::WakeUp() {
    if (!isKinematic) _body->forceActivationState(ACTIVE_TAG);
    // Also restarts Bullet's sleep timer, so the body does not doze off again at once.
    _body->activate(true);
}

// A body merely waiting to sleep still counts as awake.
bool Rigidbody::IsSleeping() const { return _body->getActivationState() == ISLAND_SLEEPING; }

} // namespace engine
