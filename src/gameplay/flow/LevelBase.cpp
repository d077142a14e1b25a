/*
 * Runs a level's characters, key cards, camera and revive. Initialize gathers the characters and
 * triggers and subscribes to their events, StartLevel switches to the gameplay camera and counts
 * the cards, and DisposeImpl undoes the subscriptions. Character events keep two lists in step:
 * _characters holds those in play, while _teams sorts them by side. When the crowd runs empty the
 * level either finishes or offers a revive, which rebuilds the dead from the last saved
 * checkpoint.
 */
#include "gameplay/flow/LevelBase.h"

#include <algorithm>

#include "core/singletons/DelayManager.h"
#include "economy/idle/IdleController.h"
#include "gameplay/alarm/AlarmController.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/characters/ragdoll/CharacterRagdoll.h"
#include "gameplay/characters/ragdoll/RagdollControllerBase.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/locks/LockController.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/ReviveScreen.h"
#include "gameplay/steering/MobileInputHandler.h"
#include "gameplay/triggers/PickUpKeyCardTrigger.h"
#include "levels/CameraController.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

// Indexing the map creates an empty list for each of the three teams, so they exist before the
// first character reports its team.
LevelBase::LevelBase() {
    _teams[CharacterTeam::Enemy];
    _teams[CharacterTeam::Player];
    _teams[CharacterTeam::None];
}

// The team event is subscribed before Initialize so that a team assigned during it is filed in
// _teams. The kill event follows, so it is heard only for a character that is set up.
void LevelBase::BindCharacter(CharacterBase* character) {
    character->OnCharacterTeamChanged.Subscribe(this, &LevelBase::OnCharacterTeamChanged);
    character->Initialize();
    character->OnCharacterKilled.Subscribe(this, &LevelBase::OnCharacterKilled);
}

void LevelBase::UnbindCharacter(CharacterBase* character) {
    character->OnCharacterTeamChanged.Unsubscribe(this, &LevelBase::OnCharacterTeamChanged);
    character->OnCharacterKilled.Unsubscribe(this, &LevelBase::OnCharacterKilled);
}

void LevelBase::Initialize() {
    CommonLevel::Initialize();
    _characters.clear();
    for (CharacterBase* character : GetComponentsInChildren<CharacterBase>(false)) {
        _characters.emplace_back(character);
        BindCharacter(character);
    }
    // The crowd is initialized after the characters, when they are already bound and filed by
    // team.
    if (CrowdController* crowd = _crowdController.Get()) crowd->Initialize();
    _keyCardTriggers.clear();
    for (PickUpKeyCardTrigger* trigger : GetComponentsInChildren<PickUpKeyCardTrigger>(false))
        _keyCardTriggers.emplace_back(trigger);
    FinishedCharactersCount = 0;
    // Subscribed after the crowd's own setup, so an empty crowd reported during that setup cannot
    // end the level.
    if (CrowdController* crowd = _crowdController.Get()) crowd->OnCrowdEmpty.Subscribe(this, &LevelBase::OnCrowdEmpty);
    SetCameraFollowCrowd("MenuCamera");
    if (AlarmController* alarm = _alarmController.Get()) alarm->Initialize();
    IdleController* idle = IdleController::Instance();
    // A repeated Initialize drops the earlier subscription first; otherwise one upgrade would play
    // its effect twice.
    if (_cardAddLevelToken) idle->OnCardAddLevel.Unsubscribe(_cardAddLevelToken);
    // The callback holds the level weakly, so an upgrade arriving after the level is destroyed
    // does nothing.
    engine::Ref<LevelBase> self(this);
    _cardAddLevelToken = idle->OnCardAddLevel.Subscribe([self](IdleCard* card) {
        if (self) self->OnCardAddLevel(card);
    });
}

// Only the first member of the crowd shows the upgrade; an empty crowd shows none.
void LevelBase::OnCardAddLevel(IdleCard* card) {
    CrowdController* crowd = _crowdController.Get();
    if (!crowd || crowd->CurrentTeam().empty()) return;
    if (CustomCharacter* first = crowd->CurrentTeam().front().Get()) first->PlayUpgradeEffect(card);
}

void LevelBase::StartLevel() {
    CommonLevel::StartLevel();
    SetCameraFollowCrowd("FollowCrowdCamera");
    // Item1 counts the cards picked and Item2 the cards placed in the level. Two red triggers give
    // {0, 1} and then {0, 2}, with listeners told after each step, so the last call for a colour
    // carries its total.
    for (const auto& trigger : _keyCardTriggers) {
        if (!trigger) continue;
        const KeyCardType colour = trigger->CardType();
        auto found = _pickedKeyCards.find(colour);
        if (found != _pickedKeyCards.end())
            found->second.Item2 += 1;
        else
            found = _pickedKeyCards.emplace(colour, KeyCardCount{0, 1}).first;
        OnKeyCardsCountChanged.Invoke(colour, found->second);
    }
    for (CharacterBase* character : Characters())
        if (AnimatorControllerBase* animator = character->AnimatorController()) animator->StopUpgradeAnimations();
}

// Raises only the picked count. A colour without an entry gets one here, so picking it is never
// lost.
void LevelBase::PickCard(KeyCardType type) {
    KeyCardCount& pair = _pickedKeyCards[type];
    pair.Item1 += 1;
    OnKeyCardsCountChanged.Invoke(type, pair);
}

// Compares the picked count, not the placed one: with {1, 2}, a count of 1 passes and 2 fails. A
// colour without an entry fails even for a count of 0. Cards are not used up by the check.
bool LevelBase::HasCard(KeyCardType cardType, int count, bool shouldReportFailure) {
    const auto found = _pickedKeyCards.find(cardType);
    const bool has = found != _pickedKeyCards.end() && found->second.Item1 >= count;
    if (!has && shouldReportFailure) {
        OnKeyCardNotFound.Invoke(cardType);
        if (LevelsManager* manager = LevelsManager::Get()) manager->InvokeGameInfo(GameInfoType::FailureOpenCardDoor);
    }
    return has;
}

void LevelBase::SetCameraFollowCrowd(const std::string& cameraType) {
    CameraController* camera = GetCameraController();
    CrowdController* crowd = _crowdController.Get();
    if (!camera) return;
    // The callbacks run later, when the camera or the crowd may be gone, so they hold both weakly
    // and check them again.
    engine::Ref<CameraController> cameraRef(camera);
    engine::Ref<CrowdController> crowdRef(crowd);
    // The offset follows the crowd's size once the switch is in place, at the end of that frame.
    camera->SetNewCameraInfo(
        cameraType,
        [cameraRef, crowdRef] {
            DelayManager::Instance()->ExecuteInEndOnFrame([cameraRef, crowdRef] {
                if (cameraRef && crowdRef) cameraRef->SetAdditionalPositionOffset(crowdRef->CameraAdditionalOffset());
            });
        },
        nullptr, false);
    // The camera follows the crowd's lead point rather than a single member, so it does not depend
    // on who survives.
    if (crowd)
        if (CrowdMoveController* lead = crowd->GetCrowdMoveController()) camera->SetCurrentTarget(lead->transform());
}

// Switches the steering input only; the crowd itself is left as it is.
void LevelBase::SetActiveCrowd(bool isActive) {
    CrowdController* crowd = _crowdController.Get();
    CrowdMoveController* lead = crowd ? crowd->GetCrowdMoveController() : nullptr;
    if (MobileInputHandler* handler = lead ? lead->GetMobileInputHandler() : nullptr) handler->SetEnabled(isActive);
}

// Returns a separate list without destroyed characters, so callers can loop over it while a kill
// or removal changes _characters. Despite the local name, it does not test IsAlive.
std::vector<CharacterBase*> LevelBase::Characters() const {
    std::vector<CharacterBase*> alive;
    for (const auto& character : _characters)
        if (character) alive.push_back(character.Get());
    return alive;
}

// An empty predicate accepts every character.
std::vector<CharacterBase*> LevelBase::GetCharacters(const std::function<bool(CharacterBase*)>& predicate) const {
    std::vector<CharacterBase*> result;
    for (CharacterBase* character : Characters())
        if (!predicate || predicate(character)) result.push_back(character);
    return result;
}

// The dead stay in _teams after a kill, so they are filtered out here. Code that reads _teams
// directly must do the same.
std::vector<CharacterBase*> LevelBase::Team(CharacterTeam team) const {
    std::vector<CharacterBase*> result;
    const auto found = _teams.find(team);
    if (found == _teams.end()) return result;
    for (const auto& member : found->second)
        if (member && member->IsAlive()) result.push_back(member.Get());
    return result;
}

// Moves the character from one list to the other. On a first report it may not be in the old list,
// and then it is just added. If both teams are equal it moves to the end of the list, without a
// duplicate.
void LevelBase::OnCharacterTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase* character) {
    auto& oldList = _teams[oldTeam];
    const auto it = std::find_if(oldList.begin(), oldList.end(),
                                 [character](const engine::Ref<CharacterBase>& c) { return c.Get() == character; });
    if (it != oldList.end()) oldList.erase(it);
    _teams[newTeam].emplace_back(character);
}

// The ragdoll is remembered and the character leaves _characters, so later checkpoints do not
// record it. An earlier checkpoint still refers to it, which is how a revive finds the dead.
void LevelBase::OnCharacterKilled(CharacterBase* character) {
    if (RagdollControllerBase* ragdolls = character->RagdollController())
        if (CharacterRagdoll* ragdoll = ragdolls->CurrentRagdoll()) _characterRagdolls.emplace_back(ragdoll);
    const auto it = std::find_if(_characters.begin(), _characters.end(),
                                 [character](const engine::Ref<CharacterBase>& c) { return c.Get() == character; });
    if (it != _characters.end()) _characters.erase(it);
}

// One finished member is enough to win: with 3 finished the level ends as won, with or without a
// revive. With none finished it is lost, unless a revive is available and there is a manager to
// run it.
void LevelBase::OnCrowdEmpty() {
    if (FinishedCharactersCount > 0 || !HasRevive()) {
        FinishLevel(FinishedCharactersCount > 0);
        return;
    }
    LevelsManager* manager = LevelsManager::Get();
    if (!manager) {
        FinishLevel(false);
        return;
    }
    // Both the time scale callback and the screen's answer can outlive the level, so each checks
    // this weak reference before using it.
    engine::Ref<LevelBase> self(this);
    manager->SetReviveTimeScale([self] {
        if (!self) return;
        auto info = std::make_shared<ReviveScreenShowInfo>();
        info->Callback = [self](bool isRevived) {
            if (self) self->OnReviveAnswer(isRevived);
        };
        ScreensManager::Instance()->ShowScreen<ReviveScreen>(info);
    });
}

void LevelBase::OnReviveAnswer(bool isRevived) {
    if (!isRevived) {
        FinishLevel(false);
        return;
    }
    if (LevelsManager* manager = LevelsManager::Get()) manager->Revive();
    // The game screen is shown a frame after the answer rather than from inside the revive
    // screen's callback.
    DelayManager::Instance()->ExecuteInOneFrame([] { ScreensManager::Instance()->ShowScreen<GameScreen>(); });
}

// Replaces the previous checkpoint as a whole, so a revive goes back only to the latest one. Only
// characters still in _characters are recorded.
void LevelBase::SaveCheckpointData() {
    auto data = std::make_shared<LevelCheckpointData>();
    if (CrowdController* crowd = _crowdController.Get()) data->CrowdControllerData = crowd->GetCheckpointData();
    for (CharacterBase* character : Characters()) data->CharactersDatas.push_back(character->GetCheckpointData());
    _lastCheckpointData = data;
}

void LevelBase::ApplyCheckpointData() {
    if (!_lastCheckpointData) return;
    if (AlarmController* alarm = _alarmController.Get()) alarm->StopAlarm();
    // The crowd gets its checkpoint state back before revived members are added to it below.
    if (CrowdController* crowd = _crowdController.Get())
        if (_lastCheckpointData->CrowdControllerData) crowd->ApplyCheckpointData(*_lastCheckpointData->CrowdControllerData);
    for (const auto& record : _lastCheckpointData->CharactersDatas) {
        auto* data = dynamic_cast<CharacterCheckpointData*>(record.get());
        if (!data) continue;
        // Enemies are not brought back; those killed since the checkpoint stay dead.
        if (data->Team != CharacterTeam::None && data->Team != CharacterTeam::Player) continue;
        // Only those alive at the checkpoint and dead now; a character destroyed since is gone
        // from the level for good.
        CharacterBase* target = data->TargetCharacter.Get();
        if (!target || !data->IsAlive || target->IsAlive()) continue;
        CustomCharacter* source = data->IsBigCharacter ? _customBigCharacterTemplate.get() : _customCharacterTemplate.get();
        if (!source) {
            engine::Log::Error("LevelBase: no character template to revive a character with");
            continue;
        }
        auto* created = dynamic_cast<CustomCharacter*>(engine::Instantiate(source, data->Parent.Get()));
        if (!created) continue;
        // The record is applied before AddCreatedCharacter calls Initialize. A character of team
        // None is revived too, but does not join the crowd.
        created->ApplyCheckpointData(*data);
        AddCreatedCharacter(created, data->Team == CharacterTeam::Player);
        // The record now points at the replacement. If a second revive uses the same checkpoint, a
        // replacement still alive is skipped and one that died is created again.
        data->TargetCharacter = created;
    }
    // A lock the crowd died in had the camera and steering; the revived crowd takes them back.
    if (LockController* locks = _lockController.Get())
        if (locks->TakeAbandonedControl()) {
            SetCameraFollowCrowd("FollowCrowdCamera");
            SetActiveCrowd(true);
        }
}

// Follows the order of BindCharacter, with joining the crowd placed between Initialize and the
// kill subscription. The character must be initialized before the crowd takes it in.
void LevelBase::AddCreatedCharacter(CustomCharacter* character, bool shouldAddInTeam) {
    if (!character) return;
    _characters.emplace_back(character);
    character->OnCharacterTeamChanged.Subscribe(this, &LevelBase::OnCharacterTeamChanged);
    character->Initialize();
    if (shouldAddInTeam)
        if (CrowdController* crowd = _crowdController.Get()) crowd->AddEntity(character, false);
    character->OnCharacterKilled.Subscribe(this, &LevelBase::OnCharacterKilled);
}

// Only lists the character. Unlike AddCreatedCharacter, it neither initializes it nor subscribes
// to its events.
void LevelBase::AddCharacter(CharacterBase* character) {
    if (character) _characters.emplace_back(character);
}

// Also clears out entries whose character has been destroyed. Event subscriptions and _teams are
// left untouched.
void LevelBase::RemoveCharacter(CharacterBase* character) {
    std::erase_if(_characters, [character](const engine::Ref<CharacterBase>& c) { return !c || c.Get() == character; });
}

void LevelBase::DisposeImpl() {
    CommonLevel::DisposeImpl();
    // Each character is unbound before it is disposed, so events raised by its own cleanup no
    // longer change the level's lists.
    for (CharacterBase* character : Characters()) {
        UnbindCharacter(character);
        character->Dispose();
    }
    if (CrowdController* crowd = _crowdController.Get()) {
        crowd->KillCameraOffsetTween();
        crowd->OnCrowdEmpty.Unsubscribe(this, &LevelBase::OnCrowdEmpty);
    }
    // The controller may already be gone at shutdown, so it is asked for only while it exists. A
    // token of 0 means no subscription.
    if (_cardAddLevelToken && IdleController::HasInstance()) IdleController::Instance()->OnCardAddLevel.Unsubscribe(_cardAddLevelToken);
    _cardAddLevelToken = 0;
}

// Registers the level's controllers and the two character templates that ApplyCheckpointData
// copies; without the matching template a dead character is logged and skipped.
const engine::TypeRegistration LevelBase::reflection =
    engine::TypeBuilder<LevelBase, CommonLevel>()
        .Field("_crowdController", &LevelBase::_crowdController)
        .Field("_lockController", &LevelBase::_lockController)
        .Field("_alarmController", &LevelBase::_alarmController)
        .Field("_customCharacterTemplate", &LevelBase::_customCharacterTemplate)
        .Field("_customBigCharacterTemplate", &LevelBase::_customBigCharacterTemplate);

} // namespace qv
