#pragma once
// A ball joint with a swing cone and a twist range (degrees), the joint of ragdoll limbs:
// twist about the joint's axis, swing about swingAxis and the axis normal to both.

#include "platform/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    Vector3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20.f;
    float highTwistLimit = 70.f;
    float swing1Limit = 40.f;
    float swing2Limit = 40.f;

protected:
    Vector3 SecondaryAxis() const override { return swingAxis; }
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

} // namespace engine
