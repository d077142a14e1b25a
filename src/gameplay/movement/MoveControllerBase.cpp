/*
 * Runs the movement loop shared by the movers: FixedUpdate handles velocity and Update the
 * heading, and both split by inactive, live target or no target. Derived classes supply the body,
 * the transforms and the behaviour without a target. SetTarget arms an arrival, which
 * MovingTowardsTarget reports once the mover is close enough.
 */
#include "gameplay/movement/MoveControllerBase.h"

#include <algorithm>

#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// With _isStartStopped set the mover begins inactive, and FixedUpdate holds it still until it is
// activated.
void MoveControllerBase::Initialize() { SetActive(!_isStartStopped); }

void MoveControllerBase::Dispose() {
    SetActive(false);
    SetEnabled(false);
}

void MoveControllerBase::SetTarget(std::shared_ptr<MoveTargetInfo> target) {
    _target = std::move(target);
    // Setting the same record again arms its arrival anew, while a null target disarms it.
    _arrivalPending = static_cast<bool>(_target);
}

float MoveControllerBase::MinDistanceToTarget() const { return _target ? _target->MinDistanceToTarget : 0.f; }

void MoveControllerBase::FixedUpdate() {
    if (!_isActive) {
        Stop();
        return;
    }
    if (HasLiveTarget()) {
        // A look-only target leaves the velocity as it is: neither the drive nor MoveNoTarget
        // runs.
        if (!_target->IsOnlyLook) MovingTowardsTarget();
        return;
    }
    MoveNoTarget();
}

void MoveControllerBase::Update() {
    if (!_isActive) return;
    if (!HasLiveTarget()) {
        RotateNoTarget();
        return;
    }
    if (_target->IsOnlyLook) return;
    engine::Transform* root = RootTransform();
    engine::Transform* turning = RootRotationTransform();
    if (!root || !turning) return;
    engine::Vector3 d = _target->Target->position() - root->position();
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : engine::Vector3(0);
    const engine::Vector3 f = turning->forward();
    // The share of the turn made this frame: a rotation speed of 5 and a frame of 0.02 s give 0.1,
    // a tenth of the way. Long frames are held at 1 so the blend can't pass the target.
    const float t = std::clamp(_rotationSpeed * engine::Time::deltaTime(), 0.f, 1.f);
    const engine::Vector3 blended = f + (d - f) * t;
    // A zero blend (the target straight behind at t = 0.5, or no direction at all) has no
    // heading to look along: keep the present one.
    if (glm::length(blended) > 0.00001f) turning->SetForward(blended);
}

void MoveControllerBase::MovingTowardsTarget() {
    engine::Transform* root = RootTransform();
    if (!root || !HasLiveTarget()) return;
    const float distance = glm::length(_target->Target->position() - root->position());
    if (distance > MinDistanceToTarget()) {
        ContinueMovingTowardsTarget();
        return;
    }
    // Each mover sent to a record gets its arrival once, also when several share the record.
    if (_arrivalPending) {
        // Cleared before the call, because the callback may set a new target and arm its arrival,
        // which clearing afterwards would wipe out.
        _arrivalPending = false;
        if (auto callback = _target->OnReachedTarget) callback();
    }
    // Runs on each step within reach, not just at the arrival, so the mover stays put there.
    Stop();
}

void MoveControllerBase::ContinueMovingTowardsTarget() {
    engine::Rigidbody* body = RigidBody();
    engine::Transform* turning = RootRotationTransform();
    // Drives along the turning part's forward, not straight at the target, so the path curves
    // while Update is still turning it.
    if (body && turning) body->SetVelocity(MovingSpeed() * turning->forward());
}

void MoveControllerBase::Stop() {
    if (engine::Rigidbody* body = RigidBody()) {
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
    }
}

const engine::TypeRegistration MoveControllerBase::reflection =
    engine::TypeBuilder<MoveControllerBase, engine::Behaviour>()
        .Field("_isStartStopped", &MoveControllerBase::_isStartStopped)
        .Field("_rotationSpeed", &MoveControllerBase::_rotationSpeed)
        .Field("_movingSpeed", &MoveControllerBase::_movingSpeed);

QV_REFLECT_TYPE(ObstacleMoveController, MoveControllerBase)
    .Field("_rigidbody", &ObstacleMoveController::_rigidbody)
    .Field("_rootTransform", &ObstacleMoveController::_rootTransform)
    .Field("_rootRotationTransform", &ObstacleMoveController::_rootRotationTransform);

} // namespace qv
