/*
 * Takes a contact through sound, level count, container and character in that order; a missing
 * level, container or character skips only its own step.
 */
#include "gameplay/triggers/FinishTrigger.h"

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/flow/FinishContainer.h"
#include "gameplay/flow/LevelBase.h"
#include "levels/CommonLevelsManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void FinishTrigger::PlayerTeamTrigger(CharacterBase* character) {
    // The base handler is not called here; the contact sound is played directly.
    PlayContactSound(_playerTriggerCollisionSounds);
    CommonLevelsManager* levels = CommonLevelsManager::Instance();
    if (LevelBase* level = levels ? levels->GetCurrentLevel<LevelBase>() : nullptr) ++level->FinishedCharactersCount;
    if (FinishContainer* container = _finishContainer.Get()) container->Collect();
    if (character) character->FinishCharacter();
}

QV_REFLECT_TYPE(FinishTrigger, TriggerBase)
    .Field("_finishContainer", &FinishTrigger::_finishContainer)
    .Field("_runDelay", &FinishTrigger::_runDelay);

} // namespace qv
