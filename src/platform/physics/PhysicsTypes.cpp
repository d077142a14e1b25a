// The physics components as content files write them. Every field here is read again at
// each step, so a component read from a scene joins the world exactly like one built in code.
// `constraints` is the RigidbodyConstraints bit set as a number (FreezeRotation = 112).
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_ENUM(RigidbodyInterpolation)
    .Value("None", RigidbodyInterpolation::None)
    .Value("Interpolate", RigidbodyInterpolation::Interpolate)
    .Value("Extrapolate", RigidbodyInterpolation::Extrapolate);
QV_REFLECT_ENUM(CollisionDetectionMode)
    .Value("Discrete", CollisionDetectionMode::Discrete)
    .Value("Continuous", CollisionDetectionMode::Continuous)
    .Value("ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic)
    .Value("ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative);
QV_REFLECT_ENUM(ForceMode)
    .Value("Force", ForceMode::Force)
    .Value("Acceleration", ForceMode::Acceleration)
    .Value("Impulse", ForceMode::Impulse)
    .Value("VelocityChange", ForceMode::VelocityChange);

QV_REFLECT_TYPE(Rigidbody, Component)
    .Field("mass", &Rigidbody::mass)
    .Field("drag", &Rigidbody::drag)
    .Field("angularDrag", &Rigidbody::angularDrag)
    .Field("useGravity", &Rigidbody::useGravity)
    .Field("isKinematic", &Rigidbody::isKinematic)
    .Field("detectCollisions", &Rigidbody::detectCollisions)
    .Field("interpolation", &Rigidbody::interpolation)
    .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
    .Field("constraints", &Rigidbody::constraints)
    .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);

QV_REFLECT_TYPE(Collider, Behaviour)
    .Field("isTrigger", &Collider::isTrigger)
    .Field("center", &Collider::center)
    .Field("friction", &Collider::friction)
    .Field("bounciness", &Collider::bounciness);
QV_REFLECT_TYPE(BoxCollider, Collider).Field("size", &BoxCollider::size);
QV_REFLECT_TYPE(SphereCollider, Collider).Field("radius", &SphereCollider::radius);
// direction: 0 X, 1 Y, 2 Z.
QV_REFLECT_TYPE(CapsuleCollider, Collider)
    .Field("radius", &CapsuleCollider::radius)
    .Field("height", &CapsuleCollider::height)
    .Field("direction", &CapsuleCollider::direction);
// The arrays are replaced whole when read, and a copy starts with its own revision, so the
// shape is built from what was read.
QV_REFLECT_TYPE(MeshCollider, Collider)
    .Field("vertices", &MeshCollider::vertices)
    .Field("triangles", &MeshCollider::triangles)
    .Field("convex", &MeshCollider::convex);

QV_REFLECT_TYPE(Joint, Component)
    .Field("connectedBody", &Joint::connectedBody)
    .Field("breakForce", &Joint::breakForce)
    .Field("breakTorque", &Joint::breakTorque)
    .Field("enableCollision", &Joint::enableCollision)
    .Field("anchor", &Joint::anchor)
    .Field("axis", &Joint::axis)
    .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
    .Field("connectedAnchor", &Joint::connectedAnchor);
QV_REFLECT_TYPE(FixedJoint, Joint);
QV_REFLECT_TYPE(HingeJoint, Joint)
    .Field("useLimits", &HingeJoint::useLimits)
    .Field("minAngle", &HingeJoint::minAngle)
    .Field("maxAngle", &HingeJoint::maxAngle);
QV_REFLECT_TYPE(CharacterJoint, Joint)
    .Field("swingAxis", &CharacterJoint::swingAxis)
    .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
    .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
    .Field("swing1Limit", &CharacterJoint::swing1Limit)
    .Field("swing2Limit", &CharacterJoint::swing2Limit);

} // namespace engine
