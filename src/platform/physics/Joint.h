#pragma once
// Base of the joints between the body on this object and a connected body (or the world
// when none is set). A joint whose applied force or torque exceeds its break limit is removed
// after the step, reported through OnJointBreak to the behaviours on its object, then
// destroyed; a limit of 0 or less breaks it at the next step. A joint whose connected body is
// destroyed stops holding (it is not pinned to the world instead).

#include <limits>
#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"

class btTypedConstraint;
class btRigidBody;
struct btJointFeedback;
class btTransform;

namespace engine {

class Rigidbody;
class PhysicsServer;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool enableCollision = false;
    // Anchor in this body's local space; the connected anchor is taken from the pose at
    // creation unless autoConfigureConnectedAnchor is off.
    Vector3 anchor{0};
    Vector3 axis{1, 0, 0};
    bool autoConfigureConnectedAnchor = true;
    Vector3 connectedAnchor{0};

    Vector3 currentForce() const { return _lastForce; }
    Vector3 currentTorque() const { return _lastTorque; }
    bool IsActive() const { return _constraint != nullptr; }

    void Awake() override;
    void OnDestroy() override;

protected:
    // The joint frame's second axis (the first is `axis`).
    virtual Vector3 SecondaryAxis() const { return {0, 1, 0}; }
    // Builds the constraint between the two bodies with the joint frames given in each
    // body's local space (b may be the world's fixed body).
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                const btTransform& frameB) const = 0;

private:
    friend class PhysicsServer;
    std::unique_ptr<btTypedConstraint> _constraint;
    std::unique_ptr<btJointFeedback> _feedback;
    Rigidbody* _builtA = nullptr;
    Rigidbody* _builtB = nullptr;
    bool _broken = false;
    bool _lostConnectedBody = false; // it was built with a body that has since been destroyed
    int _registeredIndex = -1;
    Vector3 _lastForce{0}, _lastTorque{0};
    PhysicsServer* _server = nullptr;
};

} // namespace engine
