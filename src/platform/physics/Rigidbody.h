#pragma once
// A simulated body. Its colliders (on its object and on children without a body of their
// own) make one compound shape. Dynamic bodies are moved by the simulation and written back
// to the transform after each step; kinematic bodies follow their transform (or
// MovePosition/MoveRotation) and push dynamic ones. Writing a setting marks the body, and the
// next step applies what changed.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/reflect/Tracked.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsServer;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

namespace RigidbodyConstraints {
enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
}

class Rigidbody : public Component, public TrackedOwner {
public:
    Rigidbody();
    ~Rigidbody() override;

    Tracked<float> mass{this, 1.f};
    Tracked<float> drag{this, 0.f};
    Tracked<float> angularDrag{this, 0.05f};
    Tracked<bool> useGravity{this, true};
    Tracked<bool> isKinematic{this, false};
    Tracked<bool> detectCollisions{this, true};
    Tracked<RigidbodyInterpolation> interpolation{this, RigidbodyInterpolation::None};
    Tracked<CollisionDetectionMode> collisionDetectionMode{this, CollisionDetectionMode::Discrete};
    Tracked<int> constraints{this, RigidbodyConstraints::None};
    Tracked<float> maxAngularVelocity{this, 7.f};

    void FieldChanged() override { _settingsDirty = true; }

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    // Velocity of the body at a world point (linear plus angular part).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    // Kinematic bodies move there during the next step (pushing what is in the way);
    // dynamic ones are placed there.
    void MovePosition(Vector3 value);
    void MoveRotation(Quaternion value);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsInWorld() const { return _inWorld; }

    const std::vector<Collider*>& AttachedColliders() const { return _children; }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsServer;
    friend class Collider;

    void ApplySettings(float dt);
    float EffectiveInverseMass() const;

    std::unique_ptr<btCompoundShape> _compound;
    // With one collider on the body's own object and no centre offset, its shape is the
    // body's shape and Bullet skips the compound algorithms; otherwise null.
    btCollisionShape* _directShape = nullptr;
    // Damping as last worked out from drag (a power per step is not free).
    float _dampingFor[3] = {-1.f, -1.f, -1.f}; // drag, angularDrag, dt
    float _damping[2] = {0.f, 0.f};
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _children; // non-trigger colliders in the compound, in index order
    std::vector<Collider*> _triggers; // trigger colliders that belong to this body
    bool _compoundDirty = true;
    bool _inWorld = false;
    bool _registered = false;
    int _registeredIndex = -1;
    unsigned _syncedVersion = 0;
    // The settings changed since the server last applied them.
    bool _settingsDirty = true;
    // Applied state, compared to the settings when they changed.
    bool _appliedKinematic = false;
    float _appliedMass = -1.f;
    bool _appliedGravity = true;
    int _appliedConstraints = -1;
    CollisionDetectionMode _appliedDetection = CollisionDetectionMode::Discrete;
    bool _appliedDetect = true;
    std::uint32_t _childLayers = 0; // the layers of the compound's colliders
    // Pending kinematic moves.
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition{0};
    Quaternion _moveRotation{1, 0, 0, 0};
    Vector3 _preStepVelocity{0};
    Vector3 _previousPosition{0}; // pose before the last step, for interpolation
    Quaternion _previousRotation{1, 0, 0, 0};
    PhysicsServer* _server = nullptr;
};

} // namespace engine
