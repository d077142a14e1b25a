#pragma once
// Rotation about one axis (the joint's axis through its anchor), with optional angle limits
// in degrees; ragdoll knees and elbows use it.

#include "platform/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = -90.f;
    float maxAngle = 90.f;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

} // namespace engine
