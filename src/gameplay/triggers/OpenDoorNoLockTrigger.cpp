#include "gameplay/triggers/OpenDoorNoLockTrigger.h"

#include <memory>

#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "gameplay/movement/MoveController.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void FreeCharacters::TryOpen(bool isSuccess) {
    OpenDoorNoLockTrigger::TryOpen(isSuccess);
    if (!isSuccess) return;
    // Over a copy: a captive's team change runs the level's and the crowd's handlers, which may
    // end or rebuild the level (and with it this cage) before the loop is through.
    const std::vector<engine::Ref<CustomCharacter>> captives = _characters;
    const std::vector<engine::Ref<engine::Rigidbody>> bodies = _rigidbodies;
    const float maxSpeed = _maxSpeedToTarget;
    for (const auto& captive : captives)
        if (CustomCharacter* character = captive.Get()) FreeCaptive(character, maxSpeed);
    for (const auto& body : bodies)
        if (engine::Rigidbody* rigidbody = body.Get()) rigidbody->isKinematic = false;
}

void FreeCharacters::FreeCaptive(CustomCharacter* captive, float maxSpeed) {
    auto target = std::make_shared<MoveTargetInfo>();
    target->Target = captive->TargetPoint();
    target->MinDistanceToTarget = MinDistanceToCaptivePoint;
    target->MaxSpeed = maxSpeed;
    engine::Ref<CustomCharacter> weak(captive);
    target->OnReachedTarget = [weak] {
        CustomCharacter* character = weak.Get();
        // Killed or already recruited on the way: it no longer walks to the crowd.
        if (!character || character->CurrentCharacterState() != CharacterState::MoveToCrowd) return;
        LevelBase* level = TriggerBase::CurrentGameLevel();
        CrowdController* crowd = level ? level->GetCrowdController() : nullptr;
        CrowdMoveController* lead = crowd ? crowd->GetCrowdMoveController() : nullptr;
        MoveController* mover = character->GetMoveController();
        if (lead && mover) mover->SetTarget(lead->GetMoveTargetInfo());
    };
    if (MoveController* mover = captive->GetMoveController()) {
        mover->SetActive(true);
        mover->SetTarget(target);
    }
    captive->SetCharacterTeam(CharacterTeam::Player);
    // The team event may have destroyed it (a handler rebuilding the level).
    if (CustomCharacter* character = weak.Get()) character->SetCurrentCharacterState(CharacterState::MoveToCrowd);
}

const engine::TypeRegistration OpenDoorNoLockTrigger::reflection =
    engine::TypeBuilder<OpenDoorNoLockTrigger, OpenDoorTrigger>();

const engine::TypeRegistration FreeCharacters::reflection =
    engine::TypeBuilder<FreeCharacters, OpenDoorNoLockTrigger>()
        .Field("_characters", &FreeCharacters::_characters)
        .Field("_rigidbodies", &FreeCharacters::_rigidbodies)
        .Field("_maxSpeedToTarget", &FreeCharacters::_maxSpeedToTarget);

} // namespace qv
