/*
 * Sorts characters entering the zone: enemies and characters that are not CustomCharacter are
 * ignored, existing members are left alone unless they were walking to the crowd, and newcomers of
 * the None or Player team are added. OnStart fetches the haptic settings once; until it has run,
 * recruiting works but gives no tap.
 */
#include "gameplay/triggers/RecruitTrigger.h"

#include "core/content/ConfigLookup.h"
#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/characters/attack/AutoDamageController.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/movement/MoveController.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/haptics/TapticManager.h"

namespace qv {

void RecruitTrigger::OnStart() {
    TriggerBase::OnStart();
    _tapticSettings = ConfigLookup::Get<TapticSettings>();
}

void RecruitTrigger::AliveTrigger(CharacterBase* character) {
    TriggerBase::AliveTrigger(character);
    auto* custom = dynamic_cast<CustomCharacter*>(character);
    if (!custom || custom->GetCharacterTeam() == CharacterTeam::Enemy) return;
    LevelBase* level = CurrentGameLevel();
    CrowdController* crowd = level ? level->GetCrowdController() : nullptr;
    if (!crowd) return;

    // Read before AddEntity, which may change the state, so the walk is still known when Idle is
    // set afterwards.
    const bool wasWalkingToCrowd = custom->CurrentCharacterState() == CharacterState::MoveToCrowd;
    if (crowd->HasEntity(custom)) {
        // A member keeps its targets (it may be chasing an enemy); one still on its way from a
        // cage has arrived.
        if (!wasWalkingToCrowd) return;
        if (MoveController* mover = custom->GetMoveController()) mover->SetTarget(nullptr);
        crowd->PlayRecruitEffect(custom);
        custom->SetCurrentCharacterState(CharacterState::Idle);
        return;
    }

    const CharacterTeam team = custom->GetCharacterTeam();
    // Any team other than None and Player stops here; Enemy was already turned away above.
    if (team != CharacterTeam::None && team != CharacterTeam::Player) return;
    // Old attack and movement targets are dropped before joining, so the newcomer does not carry
    // on toward them as a member.
    if (AutoDamageController* attack = custom->GetAutoDamageController()) attack->ClearLastMovingTarget();
    if (MoveController* mover = custom->GetMoveController()) mover->SetTarget(nullptr);
    // Guards the state change below in case joining the crowd destroys the character.
    engine::Ref<CustomCharacter> weak(custom);
    crowd->AddEntity(custom, true);
    if (wasWalkingToCrowd && weak) weak->SetCurrentCharacterState(CharacterState::Idle);
    if (_tapticSettings)
        if (TapticManager* manager = TapticManager::Instance()) manager->Impact(_tapticSettings->AddCharacter());
}

const engine::TypeRegistration RecruitTrigger::reflection = engine::TypeBuilder<RecruitTrigger, TriggerBase>();

} // namespace qv
