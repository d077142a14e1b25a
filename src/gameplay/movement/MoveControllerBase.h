#pragma once
// A mover: drives its body toward a target record and stops on arrival, running the record's
// arrival callback once. Only what the characters call is here; the movement code completes it.

#include <memory>

#include "gameplay/movement/MoveTargetInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Rigidbody;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class MoveControllerBase : public engine::Behaviour {
public:
    virtual void Initialize() { SetActive(!_isStartStopped); }
    virtual void Dispose();
    virtual void SetActive(bool isActive) { _isActive = isActive; }
    bool IsActive() const { return _isActive; }

    const std::shared_ptr<MoveTargetInfo>& Target() const { return _target; }
    void SetTarget(std::shared_ptr<MoveTargetInfo> target) { _target = std::move(target); }

    virtual float MovingSpeed() const { return _movingSpeed; }
    virtual engine::Rigidbody* RigidBody() const = 0;
    virtual engine::Transform* RootTransform() const = 0;
    virtual engine::Transform* RootRotationTransform() const = 0;
    virtual float MinDistanceToTarget() const { return _target ? _target->MinDistanceToTarget : 0.f; }

    void FixedUpdate() override;
    virtual void MovingTowardsTarget();
    virtual void ContinueMovingTowardsTarget();
    virtual void Stop();

    // Editor data.
    bool _isStartStopped = false;
    float _rotationSpeed = 0;
    float _movingSpeed = 0;

protected:
    bool _isActive = false;

private:
    static const engine::TypeRegistration reflection;
    std::shared_ptr<MoveTargetInfo> _target;
};

} // namespace qv
