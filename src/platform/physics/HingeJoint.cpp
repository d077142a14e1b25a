#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                const btTransform& frameB) const {
    // Bullet hinges turn about the frame's Z axis; the joint's axis is the frame's X axis.
    const btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA * toZ, frameB * toZ);
    if (useLimits) {
        const float lo = std::min(minAngle, maxAngle) * SIMD_RADS_PER_DEG;
        const float hi = std::max(minAngle, maxAngle) * SIMD_RADS_PER_DEG;
        hinge->setLimit(lo, hi);
    }
    return hinge;
}

} // namespace engine
