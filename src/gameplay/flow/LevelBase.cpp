#include "gameplay/flow/LevelBase.h"

#include <algorithm>

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/ragdoll/CharacterRagdoll.h"
#include "gameplay/characters/ragdoll/RagdollControllerBase.h"
#include "platform/engine/GameObject.h"

namespace qv {

void LevelBase::Initialize() {
    for (CharacterBase* character : gameObject()->GetComponentsInChildren<CharacterBase>(false)) {
        _characters.emplace_back(character);
        character->OnCharacterTeamChanged.Subscribe(this, &LevelBase::OnCharacterTeamChanged);
        character->Initialize();
        character->OnCharacterKilled.Subscribe(this, &LevelBase::OnCharacterKilled);
    }
}

void LevelBase::Dispose() {
    CommonLevel::Dispose();
    for (const engine::Ref<CharacterBase>& ref : std::vector<engine::Ref<CharacterBase>>(_characters)) {
        CharacterBase* character = ref.Get();
        if (!character) continue;
        character->OnCharacterTeamChanged.Unsubscribe(
            engine::Action<CharacterTeam, CharacterTeam, CharacterBase*>(this, &LevelBase::OnCharacterTeamChanged));
        character->OnCharacterKilled.Unsubscribe(engine::Action<CharacterBase*>(this, &LevelBase::OnCharacterKilled));
        character->Dispose();
    }
}

std::vector<CharacterBase*> LevelBase::Team(CharacterTeam team) const {
    std::vector<CharacterBase*> members;
    const auto found = _teams.find(team);
    if (found == _teams.end()) return members;
    for (const engine::Ref<CharacterBase>& ref : found->second)
        if (CharacterBase* character = ref.Get()) members.push_back(character);
    return members;
}

std::vector<CharacterBase*> LevelBase::Characters() const {
    std::vector<CharacterBase*> alive;
    for (const engine::Ref<CharacterBase>& ref : _characters)
        if (CharacterBase* character = ref.Get()) alive.push_back(character);
    return alive;
}

void LevelBase::OnCharacterTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase* character) {
    std::vector<engine::Ref<CharacterBase>>& old = _teams[oldTeam];
    const auto at = std::find_if(old.begin(), old.end(), [&](const auto& ref) { return ref.Get() == character; });
    if (at != old.end()) old.erase(at);
    _teams[newTeam].emplace_back(character);
}

void LevelBase::OnCharacterKilled(CharacterBase* character) {
    if (RagdollControllerBase* ragdolls = character->RagdollController())
        if (CharacterRagdoll* ragdoll = ragdolls->CurrentRagdoll()) _characterRagdolls.emplace_back(ragdoll);
    const auto at = std::find_if(_characters.begin(), _characters.end(),
                                 [&](const auto& ref) { return ref.Get() == character; });
    if (at != _characters.end()) _characters.erase(at);
}

} // namespace qv
