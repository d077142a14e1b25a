#pragma once
// A mover: turns toward and drives to a target record, runs the record's arrival callback once
// and stops. Without a target it runs its own no-target behaviour (the crowd members follow
// the lead point). Driving happens in the physics step, turning in the frame.

#include <memory>

#include "gameplay/movement/MoveTargetInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Rigidbody;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class MoveControllerBase : public engine::Behaviour {
public:
    // SetActive with the negation of _isStartStopped.
    virtual void Initialize();
    // SetActive(false) and disables the component, so its passes stop.
    virtual void Dispose();
    virtual void SetActive(bool isActive) { _isActive = isActive; }
    bool IsActive() const { return _isActive; }

    // Setting a record (even the same one again) arms its arrival callback for this mover.
    const std::shared_ptr<MoveTargetInfo>& Target() const { return _target; }
    void SetTarget(std::shared_ptr<MoveTargetInfo> target);
    // A record whose transform exists.
    bool HasLiveTarget() const { return _target && _target->HasTarget(); }

    float StartMovingSpeed() const { return _movingSpeed; }
    void SetStartMovingSpeed(float value) { _movingSpeed = value; }
    float StartRotationSpeed() const { return _rotationSpeed; }
    void SetStartRotationSpeed(float value) { _rotationSpeed = value; }

    virtual float MovingSpeed() const { return _movingSpeed; }
    virtual engine::Rigidbody* RigidBody() const = 0;
    virtual engine::Transform* RootTransform() const = 0;
    virtual engine::Transform* RootRotationTransform() const = 0;
    virtual float MinDistanceToTarget() const;

    void FixedUpdate() override;
    void Update() override;

    virtual void MovingTowardsTarget();
    virtual void ContinueMovingTowardsTarget();
    virtual void Stop();
    virtual void MoveNoTarget() { Stop(); }
    virtual void RotateNoTarget() {}

    // Editor data.
    bool _isStartStopped = false;
    float _rotationSpeed = 0;
    float _movingSpeed = 0;

protected:
    bool _isActive = false;

private:
    static const engine::TypeRegistration reflection;
    std::shared_ptr<MoveTargetInfo> _target;
    bool _arrivalPending = false;
};

// The mover of moving obstacles: its three parts are set in the editor.
class ObstacleMoveController : public MoveControllerBase {
public:
    engine::Rigidbody* RigidBody() const override { return _rigidbody.Get(); }
    engine::Transform* RootTransform() const override { return _rootTransform.Get(); }
    engine::Transform* RootRotationTransform() const override { return _rootRotationTransform.Get(); }

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<engine::Transform> _rootRotationTransform;
};

} // namespace qv
