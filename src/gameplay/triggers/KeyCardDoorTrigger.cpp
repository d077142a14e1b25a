/*
 * Decides from the current level's key cards whether a door opens. PlayerTeamTrigger records who
 * is at the door and sets _shouldReportFailure, then the base handler calls CanOpen on a closed
 * door, which passes the flag on to HasCard. ExitTrigger forgets the character, so its next
 * contact is an arrival again.
 */
#include "gameplay/triggers/KeyCardDoorTrigger.h"

#include <algorithm>

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/flow/LevelsManager.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(OpenKeyCardInfo).Field("Type", &OpenKeyCardInfo::Type).Field("Count", &OpenKeyCardInfo::Count);

bool KeyCardDoorTrigger::CanOpen() const {
    if (LevelsManager* manager = LevelsManager::Get())
        if (manager->IsDebug()) return true;
    LevelBase* level = CurrentGameLevel();
    // Without a level no card can be checked, so only a door with no conditions opens.
    if (!level) return _openConditions.empty();
    for (const OpenKeyCardInfo& condition : _openConditions)
        if (!level->HasCard(condition.Type, condition.Count, _shouldReportFailure)) return false;
    return true;
}

bool KeyCardDoorTrigger::IsPresent(const CharacterBase* character) const {
    return std::any_of(_presentCharacters.begin(), _presentCharacters.end(),
                       [character](const engine::Ref<CharacterBase>& c) { return c.Get() == character; });
}

void KeyCardDoorTrigger::PlayerTeamTrigger(CharacterBase* character) {
    // Drops entries whose character is gone, so the list does not depend on an exit contact for
    // them.
    std::erase_if(_presentCharacters, [](const engine::Ref<CharacterBase>& c) { return !c; });
    // A null character cannot be remembered, so each such contact counts as an arrival.
    const bool isArrival = !character || !IsPresent(character);
    if (character && isArrival) _presentCharacters.emplace_back(character);
    // A member already at the door still opens it once the cards are there, quietly otherwise.
    _shouldReportFailure = isArrival;
    OpenDoorTrigger::PlayerTeamTrigger(character);
    // Back to the default, so a CanOpen call made outside a contact reports again.
    _shouldReportFailure = true;
}

void KeyCardDoorTrigger::ExitTrigger(CharacterBase* character) {
    OpenDoorTrigger::ExitTrigger(character);
    std::erase_if(_presentCharacters,
                  [character](const engine::Ref<CharacterBase>& c) { return !c || c.Get() == character; });
}

const engine::TypeRegistration KeyCardDoorTrigger::reflection =
    engine::TypeBuilder<KeyCardDoorTrigger, OpenDoorTrigger>().Field("_openConditions",
                                                                     &KeyCardDoorTrigger::_openConditions);

} // namespace qv
