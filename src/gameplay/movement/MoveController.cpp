#include "gameplay/movement/MoveController.h"

#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void MoveControllerBase::Dispose() {
    SetActive(false);
    SetEnabled(false);
}

void MoveControllerBase::FixedUpdate() {
    if (!_isActive) {
        Stop();
        return;
    }
    if (_target && _target->HasTarget() && !_target->IsOnlyLook)
        MovingTowardsTarget();
    else if (!_target || !_target->HasTarget())
        Stop();
}

void MoveControllerBase::MovingTowardsTarget() {
    engine::Transform* root = RootTransform();
    if (!root || !_target || !_target->Target) return;
    const engine::Vector3 to = _target->Target->position() - root->position();
    if (glm::length(to) > MinDistanceToTarget()) {
        if (engine::Transform* turning = RootRotationTransform()) {
            const engine::Vector3 flat(to.x, 0, to.z);
            if (glm::length(flat) > 1e-5f) turning->LookAt(turning->position() + flat);
        }
        ContinueMovingTowardsTarget();
        return;
    }
    if (auto reached = std::move(_target->OnReachedTarget)) {
        _target->OnReachedTarget = nullptr;
        reached();
    }
    Stop();
}

void MoveControllerBase::ContinueMovingTowardsTarget() {
    engine::Rigidbody* body = RigidBody();
    engine::Transform* turning = RootRotationTransform();
    if (body && turning) body->SetVelocity(MovingSpeed() * turning->forward());
}

void MoveControllerBase::Stop() {
    if (engine::Rigidbody* body = RigidBody()) {
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
    }
}

engine::Rigidbody* MoveController::RigidBody() const {
    CustomCharacter* character = _customCharacter.Get();
    return character ? character->MainRigidbody() : nullptr;
}

engine::Transform* MoveController::RootTransform() const {
    CustomCharacter* character = _customCharacter.Get();
    return character ? character->MainTransform() : nullptr;
}

engine::Transform* MoveController::RootRotationTransform() const {
    CustomCharacter* character = _customCharacter.Get();
    return character ? character->MainRotationTransform() : nullptr;
}

float MoveController::MinDistanceToTarget() const {
    float distance = MoveControllerBase::MinDistanceToTarget();
    const CustomCharacter* character = _customCharacter.Get();
    if (Target() && Target()->IsCharacter && character && character->GetMoveTargetInfo())
        distance += character->GetMoveTargetInfo()->MinDistanceToTarget;
    return distance;
}

void MoveController::ContinueMovingTowardsTarget() {
    MoveControllerBase::ContinueMovingTowardsTarget();
    if (CustomCharacter* character = _customCharacter.Get())
        if (AnimatorControllerBase* animator = character->AnimatorController()) animator->SetIsRun(true);
}

void MoveController::Stop() {
    MoveControllerBase::Stop();
    if (CustomCharacter* character = _customCharacter.Get())
        if (AnimatorControllerBase* animator = character->AnimatorController()) animator->SetIsRun(false);
}

const engine::TypeRegistration MoveControllerBase::reflection =
    engine::TypeBuilder<MoveControllerBase, engine::Behaviour>()
        .Field("_isStartStopped", &MoveControllerBase::_isStartStopped)
        .Field("_rotationSpeed", &MoveControllerBase::_rotationSpeed)
        .Field("_movingSpeed", &MoveControllerBase::_movingSpeed);

const engine::TypeRegistration MoveController::reflection =
    engine::TypeBuilder<MoveController, MoveControllerBase>().Field("_customCharacter", &MoveController::_customCharacter);

} // namespace qv
