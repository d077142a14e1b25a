/*
 * Takes a player-team character out of the current level's crowd when its collider leaves the
 * volume. The collider is traced to its character through the CollisionEntity and the collision
 * controller, and a gap in that chain, or a missing level or crowd, ends the call without effect.
 */
#include "gameplay/triggers/UnrecruitTrigger.h"

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/collision/CharacterCollisionController.h"
#include "gameplay/characters/collision/CollisionEntity.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/triggers/TriggerBase.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void UnrecruitTrigger::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    CollisionEntity* entity = other->GetComponent<CollisionEntity>();
    CharacterCollisionController* collision = entity ? entity->CharacterCollision() : nullptr;
    CharacterBase* character = collision ? collision->Character() : nullptr;
    // Characters of other teams cross the edge without touching the crowd.
    if (!character || character->GetCharacterTeam() != CharacterTeam::Player) return;
    LevelBase* level = TriggerBase::CurrentGameLevel();
    if (CrowdController* crowd = level ? level->GetCrowdController() : nullptr) crowd->RemoveEntity(character, true);
}

const engine::TypeRegistration UnrecruitTrigger::reflection =
    engine::TypeBuilder<UnrecruitTrigger, engine::Behaviour>();

} // namespace qv
