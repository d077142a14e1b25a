#pragma once
// The game's level: binds the level's characters, crowd, key cards, alarm and checkpoint, moves
// the camera between the menu view and following the crowd, and decides a win, a loss or a
// revive when the crowd runs empty.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/math/collections/Pair.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "levels/CommonLevel.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

enum class CharacterTeam;
class AlarmController;
class CharacterBase;
class CharacterRagdoll;
class CrowdController;
class CustomCharacter;
class IdleCard;
class LockController;
class PickUpKeyCardTrigger;

class LevelBase : public CommonLevel {
public:
    using KeyCardCount = Pair<int, int>; // Item1: picked, Item2: present in the level

    engine::Event<KeyCardType, KeyCardCount> OnKeyCardsCountChanged;
    engine::Event<KeyCardType> OnKeyCardNotFound;

    LevelBase();

    void Initialize() override;
    void StartLevel() override;

    void PickCard(KeyCardType type);
    bool HasCard(KeyCardType cardType, int count, bool shouldReportFailure);
    // Switches the camera to a preset following the crowd's lead point.
    void SetCameraFollowCrowd(const std::string& cameraType);
    // Steering on or off.
    void SetActiveCrowd(bool isActive);
    std::vector<CharacterBase*> GetCharacters(const std::function<bool(CharacterBase*)>& predicate) const;

    void SaveCheckpointData();
    void ApplyCheckpointData();
    void AddCreatedCharacter(CustomCharacter* character, bool shouldAddInTeam);
    // Only the level's list of characters, not the team lists (the alarm's dropped enemies).
    void AddCharacter(CharacterBase* character);
    void RemoveCharacter(CharacterBase* character);

    const std::vector<engine::Ref<CharacterRagdoll>>& CharacterRagdolls() const { return _characterRagdolls; }
    // Living members of one team (destroyed ones are skipped).
    std::vector<CharacterBase*> Team(CharacterTeam team) const;
    CrowdController* GetCrowdController() const { return _crowdController.Get(); }
    LockController* GetLockController() const { return _lockController.Get(); }
    AlarmController* GetAlarmController() const { return _alarmController.Get(); }
    const std::map<KeyCardType, KeyCardCount>& PickedKeyCards() const { return _pickedKeyCards; }
    // The level's living characters.
    std::vector<CharacterBase*> Characters() const;
    bool HasRevive() const { return static_cast<bool>(_lastCheckpointData); }
    const std::shared_ptr<LevelCheckpointData>& LastCheckpointData() const { return _lastCheckpointData; }

    int FinishedCharactersCount = 0;
    std::string FinishType;

    // Editor data.
    engine::Ref<CrowdController> _crowdController;
    engine::Ref<LockController> _lockController;
    engine::Ref<AlarmController> _alarmController;
    // Held, so the templates stay loaded for a revive however long the level lives.
    std::shared_ptr<CustomCharacter> _customCharacterTemplate;
    std::shared_ptr<CustomCharacter> _customBigCharacterTemplate;

protected:
    void DisposeImpl() override;

private:
    static const engine::TypeRegistration reflection;
    void OnCharacterTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase* character);
    void OnCharacterKilled(CharacterBase* character);
    void OnCrowdEmpty();
    // The idle card just levelled up: the crowd's first member plays its upgrade pose.
    void OnCardAddLevel(IdleCard* card);
    engine::SubscriptionToken _cardAddLevelToken = 0;
    void OnReviveAnswer(bool isRevived);
    void BindCharacter(CharacterBase* character);
    void UnbindCharacter(CharacterBase* character);

    std::map<KeyCardType, KeyCardCount> _pickedKeyCards;
    std::vector<engine::Ref<CharacterBase>> _characters;
    std::vector<engine::Ref<PickUpKeyCardTrigger>> _keyCardTriggers;
    std::map<CharacterTeam, std::vector<engine::Ref<CharacterBase>>> _teams;
    std::shared_ptr<LevelCheckpointData> _lastCheckpointData;
    std::vector<engine::Ref<CharacterRagdoll>> _characterRagdolls;
};

} // namespace qv
