#pragma once
// Holds two bodies at the relative pose they had when the joint was created.

#include "platform/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

} // namespace engine
