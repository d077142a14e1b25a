/*
 * Drives a chest show as a state machine: Closed, Opening, Rewarding, then ClosedRepeat for a
 * following chest or Finish. Initialize takes the record and schedules the first chest, and Show
 * wires the buttons, so Initialize has to come first. Taps move a closed chest to Opening, the
 * model's opened event leads to the rewards, and RewardsCollected picks the next chest or the end.
 * Delayed and asynchronous answers carry the show id they started with and are dropped when a
 * newer show has begun.
 */
#include "economy/chests/popup/ChestPopupCommon.h"

#include <algorithm>

#include "core/singletons/DelayManager.h"
#include "economy/chests/popup/ChestPopupRewardsAnimator.h"
#include "economy/chests/popup/ChestReward.h"
#include "economy/chests/popup/RewardChestModel.h"
#include "economy/rewards/RewardUIElementBase.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

// The authored number is a bit mask: 9 (1 + 8) shows the part in Closed and ClosedRepeat and hides
// it in Opening, which is 2. State None has no bits, so it would hide any part.
void ChestPopupElementCommon::ApplyNewState(ChestPopupState state) {
    gameObject()->SetActive((static_cast<int>(state) & _activeState) != 0);
}

std::shared_ptr<ChestPopupShowInfo> ChestPopupCommon::MakeShowInfo(ChestPopupCommon* popup,
                                                                   std::vector<std::shared_ptr<ChestReward>> chests,
                                                                   std::function<void()> after) {
    auto info = std::make_shared<ChestPopupShowInfo>();
    info->ChestRewards = std::move(chests);
    engine::Ref<ChestPopupCommon> ref(popup);
    // Closes before running `after`, so follow-up work finds the popup already told to close. A
    // null, destroyed or inactive popup is skipped, and `after` still runs.
    info->Callback = [ref, after] {
        if (ChestPopupCommon* shown = ref.Get(); shown && shown->IsActive) shown->ClosePopup();
        if (after) after();
    };
    return info;
}

// Returns null when the name finds no screen or one of another type. The chests are then collected
// without any display and `after` runs before this returns; otherwise both wait for the popup.
ChestPopupCommon* ChestPopupCommon::ShowChests(const std::string& popupName, std::vector<std::shared_ptr<ChestReward>> chests,
                                               std::function<void()> after) {
    ScreensManager* manager = ScreensManager::Instance();
    auto* popup = manager ? dynamic_cast<ChestPopupCommon*>(manager->GetScreenByName(popupName)) : nullptr;
    if (!popup) {
        engine::Log::Error("ChestPopupCommon: no chest popup named " + popupName + "; its chests are collected at once");
        for (const auto& chest : chests)
            if (chest) chest->Collect();
        if (after) after();
        return nullptr;
    }
    manager->ShowPopupInstance(popup, MakeShowInfo(popup, std::move(chests), std::move(after)), nullptr);
    return popup;
}

void ChestPopupCommon::Initialize(std::shared_ptr<ScreenBaseShowInfo> data) {
    PopupBase::Initialize(data);
    // Data of another type reaches the base class only; the chest state of the previous show stays
    // as it was.
    auto info = std::dynamic_pointer_cast<ChestPopupShowInfo>(data);
    if (!info) return;
    StopDelays();
    TryDestroyCurrentChest();
    // Makes delayed calls, video answers and animation endings of the previous show stale, even
    // those that StopDelays could not cancel.
    ++_showId;
    _callbackDone = false;
    _finishing = false;
    _showInfo = info;
    _currentChestReward = nullptr;
    for (const auto& chest : info->ChestRewards) {
        std::string error;
        // Validation only reports; a chest that fails it is still played.
        if (chest && !chest->Validate(error)) engine::Log::Error("ChestPopupCommon: " + error);
    }
    if (info->ChestRewards.empty() || !info->ChestRewards.front()) {
        engine::Log::Error("ChestPopupCommon: the show record has no chest");
        return;
    }
    _currentChestReward = info->ChestRewards.front();
    engine::Ref<ChestPopupCommon> self(this);
    const int showId = _showId;
    _createRoutine = DelayManager::Instance()->ExecuteInTimeUnscaled(_chestShowDelay, [self, showId] {
        if (self && self->_showId == showId) self->CreateChest();
    });
}

void ChestPopupCommon::Show() {
    PopupBase::Show();
    DestroyCreatedRewards();
    // A second Show without a Hide would otherwise subscribe the buttons twice and handle one tap
    // two times.
    Unwire();
    engine::Ref<ChestPopupCommon> self(this);
    // The token is kept beside its button so that Unwire can release exactly this subscription. A
    // button that is not set is left out.
    const auto wire = [&](const engine::Ref<engine::Button>& ref, void (ChestPopupCommon::*action)()) {
        engine::Button* button = ref.Get();
        if (!button) return;
        _buttonTokens.push_back({ref, button->onClick.Subscribe([self, action] {
                                     if (self) (self.Get()->*action)();
                                 })});
    };
    wire(_openButton, &ChestPopupCommon::OpenClicked);
    wire(_openForAdButton, &ChestPopupCommon::OpenForAdClicked);
    wire(_skipButton, &ChestPopupCommon::SkipClicked);
    // Needs both a best reward and an element to draw it with; with either missing the switcher is
    // set to its inactive side.
    const bool hasBest = _currentChestReward && _currentChestReward->BestReward().Reward && _currentChestReward->BestUiElement();
    _bestRewardSwitcher.SwitchActivity(hasBest, true);
    SetState(ChestPopupState::Closed);
}

void ChestPopupCommon::Hide() {
    PopupBase::Hide();
    // An opened chest keeps its rewards, whatever the popup was still showing of them.
    CollectPendingRewards();
    Unwire();
    StopDelays();
    DestroyCreatedRewards();
    // The next show drops its own chest in.
    TryDestroyCurrentChest();
    _bestRewardSwitcher.SwitchFullActivity(false);
}

void ChestPopupCommon::OnDestroy() {
    Unwire();
    StopDelays();
    TryDestroyCurrentChest();
    PopupBase::OnDestroy();
}

void ChestPopupCommon::Unwire() {
    for (const ButtonToken& t : _buttonTokens)
        if (engine::Button* button = t.button.Get()) button->onClick.Unsubscribe(t.token);
    _buttonTokens.clear();
}

// Cancels the pending chest creation and the pending close, and stops the rewards animation. The
// handles are cleared even when the manager is already gone.
void ChestPopupCommon::StopDelays() {
    if (DelayManager::HasInstance()) {
        DelayManager::Instance()->StopExecuter(_hideRoutine);
        DelayManager::Instance()->StopExecuter(_createRoutine);
    }
    _hideRoutine = {};
    _createRoutine = {};
    if (ChestPopupRewardsAnimator* animator = _rewardsAnimator.Get()) animator->Stop();
}

// The state alone is not enough. It is Closed from Show on, while the model arrives after a delay,
// and it stays Closed after a skip, when _finishing is what blocks further taps.
bool ChestPopupCommon::CanActOnChest() const {
    return !_finishing && _currentChest && _currentChestReward &&
           (_chestPopupState == ChestPopupState::Closed || _chestPopupState == ChestPopupState::ClosedRepeat);
}

void ChestPopupCommon::SetState(ChestPopupState state) {
    _chestPopupState = state;
    // The closing delay is set up before the decorative parts hear of the new state.
    if (state == ChestPopupState::Finish) FinishCollect();
    for (const auto& element : _chestPopupElements)
        if (element) element->ApplyNewState(state);
}

// Finds the chest by pointer and gives the first match, so the list relies on each chest object
// appearing once. Without a record or a match the result is -1.
int ChestPopupCommon::IndexOfCurrent() const {
    if (!_showInfo) return -1;
    const auto& list = _showInfo->ChestRewards;
    const auto found = std::find(list.begin(), list.end(), _currentChestReward);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void ChestPopupCommon::TryDestroyCurrentChest() {
    if (RewardChestModel* chest = _currentChest.Get()) {
        // Unsubscribed before the object is destroyed, so the old model can no longer report an
        // opening into the next chest's state.
        chest->OnChestOpened.Unsubscribe(_chestToken);
        engine::Destroy(chest->gameObject());
    }
    _currentChest = nullptr;
    _chestToken = 0;
    if (RewardUIElementBase* best = _bestRewardUiElement.Get()) engine::Destroy(best->gameObject());
    _bestRewardUiElement = nullptr;
}

// Used for the first chest and for later ones. It clears the old model first, so one chest at most
// stands in the popup. If no model can be made, _currentChest stays empty and CanActOnChest
// refuses taps.
void ChestPopupCommon::CreateChest() {
    TryDestroyCurrentChest();
    ChestReward* chest = _currentChestReward.get();
    if (!chest) return;
    if (!chest->ChestModel()) {
        engine::Log::Error("ChestPopupCommon: chest " + chest->Id() + " has no model to show");
        return;
    }
    RewardChestModel* model = engine::Instantiate(chest->ChestModel().get(), _modelRoot.Get());
    if (!model) return;
    _currentChest = model;
    engine::Ref<ChestPopupCommon> self(this);
    _chestToken = model->OnChestOpened.Subscribe([self] {
        if (self) self->ChestOpened();
    });
    if (chest->BestUiElement()) {
        RewardUIElementBase* best = engine::Instantiate(chest->BestUiElement().get(), _bestRewardUiRoot.Get());
        _bestRewardUiElement = best;
        // The best display shows the very reward the opening would give as its best.
        const std::shared_ptr<RewardSO>& reward = chest->BestReward().Reward;
        // A chest without a best reward hands itself to the display instead, since the chest is a
        // reward too.
        if (best) best->Initialize(reward ? reward : _currentChestReward, nullptr);
    }
}

void ChestPopupCommon::OpenClicked() {
    if (!CanActOnChest()) return;
    // Set before Open, because ChestOpened accepts the model's report in the Opening state only; a
    // report made during the call would otherwise be dropped.
    SetState(ChestPopupState::Opening);
    _currentChest->Open();
}

void ChestPopupCommon::OpenForAdClicked() {
    if (!CanActOnChest()) return;
    engine::Ref<ChestPopupCommon> self(this);
    const int showId = _showId;
    // Remembers which model the video was started for. The chest stays closed meanwhile and can
    // still be opened by the free button; OpenClicked then checks the state again and ignores the
    // late answer.
    engine::Ref<RewardChestModel> chest = _currentChest;
    AdvertisementManager::Instance()->ShowVideo(
        [self, showId, chest](bool isSuccess) {
            // A refused video leaves the chest closed; so does an answer for another chest or show.
            if (!isSuccess || !self || self->_showId != showId || self->_currentChest.Get() != chest.Get()) return;
            self->OpenClicked();
        },
        SnakeCaseScreenName());
}

void ChestPopupCommon::SkipClicked() {
    if (!CanActOnChest() || !_showInfo) return;
    // Raises the chance of the current chest and those after it, not of the ones already opened:
    // with three chests and the second one standing, indexes 1 and 2 are raised. An index of -1 is
    // treated as 0.
    const int at = std::max(0, IndexOfCurrent());
    const auto& list = _showInfo->ChestRewards;
    for (std::size_t i = static_cast<std::size_t>(at); i < list.size(); ++i)
        if (list[i]) list[i]->IncreaseChance();
    FinishCollect();
}

void ChestPopupCommon::ChestOpened() {
    // A repeated report finds the state at Rewarding and is ignored, so one opening does not hand
    // out its rewards twice.
    if (_chestPopupState != ChestPopupState::Opening || !_currentChestReward) return;
    SetState(ChestPopupState::Rewarding);
    ChestReward& chest = *_currentChestReward;
    // Kept in a member until the rewards are granted, so that a Hide in the middle can still tell
    // whether the best one was among them.
    _openedRewards = chest.Rewards();
    _openedCollected = false;
    const std::shared_ptr<RewardSO> best = chest.BestReward().Reward;
    // Compares pointers: the best reward counts as won when the same object is in the list, not an
    // equal one.
    const bool hasBest = best && std::find(_openedRewards.begin(), _openedRewards.end(), best) != _openedRewards.end();
    engine::Transform* spawn = _currentChest ? _currentChest->RewardsSpawnPoint() : nullptr;
    for (const auto& reward : _openedRewards) {
        if (!reward) continue;
        const auto& look = reward->UiElement();
        RewardUIElementBase* element = look ? engine::Instantiate(look.get(), _rewardsSpawnRoot.Get()) : nullptr;
        if (!element) {
            engine::Log::Warning("ChestPopupCommon: reward " + reward->GetName() + " of chest " + chest.Id() +
                                 " has no display element; it is collected without one");
            // Granted here because later granting goes through the displays in _createdRewards,
            // and this reward has none.
            reward->Collect();
            continue;
        }
        // Each display starts at the chest's spawn point, from where the animator takes over.
        if (spawn) element->transform()->SetPosition(spawn->position());
        element->Initialize(reward, nullptr);
        _createdRewards.emplace_back(element);
    }
    engine::Ref<ChestPopupCommon> self(this);
    const int showId = _showId;
    auto done = [self, showId, hasBest] {
        if (self && self->_showId == showId) self->RewardsCollected(hasBest);
    };
    if (ChestPopupRewardsAnimator* animator = _rewardsAnimator.Get()) {
        animator->Play(_createdRewards, done);
        return;
    }
    engine::Log::Warning("ChestPopupCommon: no rewards animator; the rewards are collected at once");
    // Rewards without a display were granted in the loop above, so only the displayed ones are
    // left. The call to done then removes the displays at once, without any flight.
    for (const auto& ref : _createdRewards)
        if (RewardUIElementBase* element = ref.Get(); element && element->Reward()) element->Reward()->Collect();
    done();
}

// Grants nothing itself; the rewards must have been collected by now. It closes the chest, removes
// the displays, records the result and chooses what follows.
void ChestPopupCommon::RewardsCollected(bool hasBest) {
    // Hide may already have settled this opening under the same show id, so the id check alone
    // would let a late animation ending through.
    if (_openedCollected) return;
    _openedCollected = true;
    _openedRewards.clear();
    if (RewardChestModel* chest = _currentChest.Get()) chest->Close();
    DestroyCreatedRewards();
    if (hasBest) BestRewardCollected();
    if (_currentChestReward) _currentChestReward->Collected(hasBest);
    // Taken before the current chest is cleared. With three chests, index 0 gives 1 and play goes
    // on; index 2 gives 3 and ends it. An unknown chest gives 0 and ends it too, as does a best
    // reward with chests still left.
    const int next = IndexOfCurrent() + 1;
    if (!_showInfo || next <= 0 || next >= static_cast<int>(_showInfo->ChestRewards.size()) || hasBest) {
        _currentChestReward = nullptr;
        SetState(ChestPopupState::Finish);
        return;
    }
    engine::Ref<ChestPopupCommon> self(this);
    const int showId = _showId;
    _createRoutine = DelayManager::Instance()->ExecuteInTime(_delayToCreateNewChest, [self, showId, next] {
        if (!self || self->_showId != showId || !self->_showInfo) return;
        self->_currentChestReward = self->_showInfo->ChestRewards[static_cast<std::size_t>(next)];
        // The model is made before the state changes. Until ClosedRepeat is set the state is still
        // Rewarding, so taps during the delay do nothing.
        self->CreateChest();
        self->SetState(ChestPopupState::ClosedRepeat);
    });
}

void ChestPopupCommon::CollectPendingRewards() {
    if (_openedCollected || !_currentChestReward) return;
    const bool opening = _chestPopupState == ChestPopupState::Opening || _chestPopupState == ChestPopupState::Rewarding;
    if (!opening) return;
    ChestPopupRewardsAnimator* animator = _rewardsAnimator.Get();
    // Once the animator has begun collecting, nothing is granted below, so a reward the displays
    // are already paying out is not paid a second time.
    const bool displaysCollecting = _chestPopupState == ChestPopupState::Rewarding && animator && animator->CollectStarted();
    std::vector<std::shared_ptr<RewardSO>> rewards =
        _chestPopupState == ChestPopupState::Rewarding ? _openedRewards : _currentChestReward->Rewards();
    const std::shared_ptr<RewardSO> best = _currentChestReward->BestReward().Reward;
    const bool hasBest = best && std::find(rewards.begin(), rewards.end(), best) != rewards.end();
    if (!displaysCollecting) {
        // The displays never granted theirs (those without a display were granted when shown).
        for (const auto& ref : _createdRewards)
            if (RewardUIElementBase* element = ref.Get(); element && element->Reward()) element->Reward()->Collect();
        if (_chestPopupState == ChestPopupState::Opening)
            for (const auto& reward : rewards)
                if (reward) reward->Collect();
    }
    // Settles the opening, so that a later RewardsCollected for it returns at once.
    _openedCollected = true;
    _openedRewards.clear();
    if (hasBest) BestRewardCollected();
    _currentChestReward->Collected(hasBest);
    // Assigned directly instead of through SetState: the popup is being hidden, so the decorative
    // parts are not updated and no closing delay is started.
    _chestPopupState = ChestPopupState::None;
}

// Removes the displays, not the rewards they show. Anything still to be granted through a display
// has to be collected before this call.
void ChestPopupCommon::DestroyCreatedRewards() {
    for (const auto& ref : _createdRewards)
        if (RewardUIElementBase* element = ref.Get()) engine::Destroy(element->gameObject());
    _createdRewards.clear();
}

// Marks all chests of the record as collected with the best reward, those not yet opened included,
// since a best reward ends the whole show.
void ChestPopupCommon::BestRewardCollected() {
    if (!_showInfo) return;
    for (const auto& chest : _showInfo->ChestRewards)
        if (chest) chest->Collected(true);
}

// Reached through the Finish state after the last chest, or straight from a skip, which leaves the
// state as it is. A repeated call restarts the closing delay instead of adding a second one.
void ChestPopupCommon::FinishCollect() {
    _finishing = true;
    engine::Ref<ChestPopupCommon> self(this);
    const int showId = _showId;
    if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_hideRoutine);
    _hideRoutine = DelayManager::Instance()->ExecuteInTimeUnscaled(_closeDelay, [self, showId] {
        if (!self || self->_showId != showId || self->_callbackDone) return;
        // Set before the callback runs, because the callback may hide the popup or start another
        // show from inside this call.
        self->_callbackDone = true;
        // A copy, not a reference: the callback may lead to a new record replacing _showInfo,
        // which would destroy the stored function while it runs.
        const auto callback = self->_showInfo ? self->_showInfo->Callback : nullptr;
        if (callback) callback();
    });
}

const engine::TypeRegistration ChestPopupCommon::reflection =
    engine::TypeBuilder<ChestPopupCommon, PopupBase>()
        .Field("_bestRewardSwitcher", &ChestPopupCommon::_bestRewardSwitcher)
        .Field("_modelRoot", &ChestPopupCommon::_modelRoot)
        .Field("_rewardsSpawnRoot", &ChestPopupCommon::_rewardsSpawnRoot)
        .Field("_bestRewardUiRoot", &ChestPopupCommon::_bestRewardUiRoot)
        .Field("_skipButton", &ChestPopupCommon::_skipButton)
        .Field("_openButton", &ChestPopupCommon::_openButton)
        .Field("_openForAdButton", &ChestPopupCommon::_openForAdButton)
        .Field("_chestPopupElements", &ChestPopupCommon::_chestPopupElements)
        .Field("_rewardsAnimator", &ChestPopupCommon::_rewardsAnimator)
        .Field("_chestShowDelay", &ChestPopupCommon::_chestShowDelay)
        .Field("_delayToCreateNewChest", &ChestPopupCommon::_delayToCreateNewChest)
        .Field("_closeDelay", &ChestPopupCommon::_closeDelay);

QV_REFLECT_TYPE(ChestPopupElementCommon, engine::Behaviour).Field("_activeState", &ChestPopupElementCommon::_activeState);

} // namespace qv
