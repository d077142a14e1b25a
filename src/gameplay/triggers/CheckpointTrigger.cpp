/*
 * Runs the base contact handling, switches the checkpoint off and only then asks the levels
 * manager, if there is one, to save the level.
 */
#include "gameplay/triggers/CheckpointTrigger.h"

#include "gameplay/flow/LevelsManager.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void CheckpointTrigger::PlayerTeamTrigger(CharacterBase* character) {
    TriggerBase::PlayerTeamTrigger(character);
    DisableObject();
    if (LevelsManager* manager = LevelsManager::Get()) manager->SaveLevel();
}

const engine::TypeRegistration CheckpointTrigger::reflection = engine::TypeBuilder<CheckpointTrigger, TriggerBase>();

} // namespace qv
