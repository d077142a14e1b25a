#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) const {
    // Bullet's twist range is symmetric: the wider of the two limits bounds it.
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    const float twist = std::max(std::abs(lowTwistLimit), std::abs(highTwistLimit)) * SIMD_RADS_PER_DEG;
    cone->setLimit(std::abs(swing1Limit) * SIMD_RADS_PER_DEG, std::abs(swing2Limit) * SIMD_RADS_PER_DEG, twist);
    return cone;
}

} // namespace engine
