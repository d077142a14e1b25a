/*
 * Gives the base movement loop a character to drive. MoveController takes the body and transforms
 * from its CustomCharacter and switches the run animation along with driving and stopping.
 * PlayerMovementController fills in the steps without a target: it looks up the lead point through
 * the current level, copies its velocity and heading while the player drags, and stops otherwise.
 * Its Initialize and Dispose pair the subscription to the input handler, whose drag end also stops
 * the character.
 */
#include "gameplay/movement/MoveController.h"

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "gameplay/steering/DirectionInfo.h"
#include "gameplay/steering/MobileInputHandler.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Null without a character, as with the two transform getters below; code that uses the results
// has to test them.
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
    const auto& target = Target();
    CustomCharacter* character = _customCharacter.Get();
    if (target && target->IsCharacter && character && character->GetMoveTargetInfo())
        distance += character->GetMoveTargetInfo()->MinDistanceToTarget;
    return distance;
}

void MoveController::SetRun(bool isRun) const {
    CustomCharacter* character = _customCharacter.Get();
    if (!character) return;
    if (AnimatorControllerBase* animator = character->AnimatorController()) animator->SetIsRun(isRun);
}

void MoveController::ContinueMovingTowardsTarget() {
    MoveControllerBase::ContinueMovingTowardsTarget();
    SetRun(true);
}

// The base calls this on each inactive physics step and while the mover stands at its target, so
// it must stay harmless when repeated.
void MoveController::Stop() {
    MoveControllerBase::Stop();
    SetRun(false);
}

// Manager, level or crowd may each be absent, and the result is then null. Nothing is cached, so
// after a level change the next call finds the new level's crowd.
CrowdController* MoveController::CurrentCrowdController() {
    if (!CommonLevelsManager::HasInstance()) return nullptr;
    CommonLevelsManager* manager = CommonLevelsManager::Instance();
    LevelBase* level = manager ? manager->GetCurrentLevel<LevelBase>() : nullptr;
    return level ? level->GetCrowdController() : nullptr;
}

CrowdMoveController* MoveController::CurrentCrowdMoveController() {
    CrowdController* crowd = CurrentCrowdController();
    return crowd ? crowd->GetCrowdMoveController() : nullptr;
}

// ---- crowd members ----

float PlayerMovementController::MovingSpeed() const {
    // A member sent to a target drives at the lead's speed; without a lead the speed is 0 and it
    // stays where it is.
    CrowdMoveController* lead = CurrentCrowdMoveController();
    return lead ? lead->Speed() : 0.f;
}

void PlayerMovementController::Initialize() {
    MoveController::Initialize();
    CrowdMoveController* lead = CurrentCrowdMoveController();
    MobileInputHandler* handler = lead ? lead->GetMobileInputHandler() : nullptr;
    // Running Initialize again with the same handler must not subscribe twice.
    if (!handler || _subscribedHandler.Get() == handler) return;
    handler->OnDraggingEnd.Subscribe(this, &PlayerMovementController::OnDraggingEnd);
    _subscribedHandler = handler;
}

void PlayerMovementController::Dispose() {
    MoveController::Dispose();
    // The reference is held as a plain engine::Object, hence the cast. An empty one gives null and
    // the unsubscribe is skipped.
    if (auto* handler = dynamic_cast<MobileInputHandler*>(_subscribedHandler.Get()))
        handler->OnDraggingEnd.Unsubscribe(this, &PlayerMovementController::OnDraggingEnd);
    _subscribedHandler = nullptr;
}

// Covers a mover destroyed without a Dispose, which the handler would otherwise still call.
void PlayerMovementController::OnDestroy() {
    if (auto* handler = dynamic_cast<MobileInputHandler*>(_subscribedHandler.Get()))
        handler->OnDraggingEnd.Unsubscribe(this, &PlayerMovementController::OnDraggingEnd);
}

// Writes the lead to the parameter even when the answer is false; only true promises that both the
// lead and the character exist. A character of team None doesn't follow, and nobody does while the
// vertical axis is about zero.
bool PlayerMovementController::ShouldFollow(CrowdMoveController*& lead) const {
    lead = CurrentCrowdMoveController();
    CustomCharacter* character = _customCharacter.Get();
    if (!lead || !character || character->GetCharacterTeam() == CharacterTeam::None) return false;
    return !InputUtils::IsAboutZero(lead->VerticalAxis());
}

void PlayerMovementController::MoveNoTarget() {
    CrowdMoveController* lead = nullptr;
    if (!ShouldFollow(lead)) {
        Stop();
        return;
    }
    CustomCharacter* character = _customCharacter.Get();
    engine::Rigidbody* body = RigidBody();
    if (!body) return;
    engine::Vector3 v = lead->Velocity();
    const float s = glm::length(v);
    const engine::Vector3 toLead = lead->transform()->position() - character->MainTransform()->position();
    const float dist = glm::length(toLead);
    CrowdController* crowd = CurrentCrowdController();
    const float radius = crowd ? crowd->RadiusZoneCharacters() : 0.f;
    // A straggler beyond the crowd's radius gets an extra pull toward the lead, in proportion to
    // the lead's speed. With s = 4 and a correction of 0.5, that adds 2 along the unit vector to
    // the lead. The second test prevents a division by zero when the radius is 0 and both stand on
    // the same spot.
    if (dist > radius && dist > 0.00001f) v += s * _speedCorrectionOutsideCrowd * (toLead / dist);
    body->SetVelocity(v);
    // At 0.5 or slower the run flag stays as it is; clearing it is left to Stop.
    if (s > 0.5f) SetRun(true);
}

void PlayerMovementController::RotateNoTarget() {
    CrowdMoveController* lead = nullptr;
    if (!ShouldFollow(lead)) return;
    // Set outright, without blending, because the lead's heading is already smoothed in its own
    // Update.
    if (engine::Transform* turning = RootRotationTransform()) turning->SetRotation(lead->RotationCrowd());
}

QV_REFLECT_TYPE(MoveController, MoveControllerBase).Field("_customCharacter", &MoveController::_customCharacter);
QV_REFLECT_TYPE(PlayerMovementController, MoveController)
    .Field("_speedCorrectionOutsideCrowd", &PlayerMovementController::_speedCorrectionOutsideCrowd);

} // namespace qv
