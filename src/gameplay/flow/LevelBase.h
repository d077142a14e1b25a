#pragma once
// The game's level. Only what the characters call is here: the level's characters and its
// per-team lists, kept from the characters' team changes and deaths. The level flow code
// completes it.

#include <map>
#include <vector>

#include "gameplay/common/CharacterTeam.h"
#include "levels/CommonLevel.h"
#include "platform/engine/Object.h"

namespace qv {

class CharacterBase;
class CharacterRagdoll;

class LevelBase : public CommonLevel {
public:
    // Binds and initialises every active character of the level.
    void Initialize();
    void Dispose() override;

    // Living members of one team, in the order they joined it.
    std::vector<CharacterBase*> Team(CharacterTeam team) const;
    // The level's living characters.
    std::vector<CharacterBase*> Characters() const;
    const std::vector<engine::Ref<CharacterRagdoll>>& CharacterRagdolls() const { return _characterRagdolls; }

private:
    void OnCharacterTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase* character);
    void OnCharacterKilled(CharacterBase* character);

    std::vector<engine::Ref<CharacterBase>> _characters;
    std::map<CharacterTeam, std::vector<engine::Ref<CharacterBase>>> _teams{
        {CharacterTeam::None, {}}, {CharacterTeam::Enemy, {}}, {CharacterTeam::Player, {}}};
    std::vector<engine::Ref<CharacterRagdoll>> _characterRagdolls;
};

} // namespace qv
