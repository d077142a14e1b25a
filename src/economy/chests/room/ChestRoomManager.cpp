/*
 * Runs one chest room at a time, from spending the keys to the last opened chest. OpenChestRoom
 * draws the rewards of all sets up front; TryOpenSlot then takes them out one by one and tells
 * listeners through events, and AddSlots moves on to the next set after a video. The slot count
 * and the attempts left in _currentChestData decide whether a call does anything. _roomId changes
 * on each successful entry and each finish, so a late video answer can be told from a current one.
 */
#include "economy/chests/room/ChestRoomManager.h"

#include "core/content/ConfigLookup.h"
#include "core/math/collections/ListUtills.h"
#include "core/math/ranges/RandomUtils.h"
#include "economy/chests/room/ChestRoomSettings.h"
#include "economy/currencies/CurrencyHandlerSaveData.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/rewards/RewardSO.h"
#include "platform/engine/basics/Log.h"
#include "save/QuorvalenSave.h"
#include "services/ads/AdvertisementManager.h"

namespace qv {

// CurrentSetIndex grows as attempts are used: with 2 attempts at the start and 1 left it is 2 - 1
// = 1, the second set. Null can mean that the set is spent or that the drawn place itself holds
// null.
std::shared_ptr<RewardSO> ChestRoomChestData::GetReward(bool remove) {
    const int set = CurrentSetIndex();
    if (set < 0 || set >= static_cast<int>(_chestRewards.size()) || _chestRewards[static_cast<std::size_t>(set)].empty())
        return nullptr;
    auto& rewards = _chestRewards[static_cast<std::size_t>(set)];
    int at = 0;
    std::shared_ptr<RewardSO> reward = ListUtills::GetRandomElement(rewards, &at);
    if (remove) rewards.erase(rewards.begin() + at);
    return reward;
}

void ChestRoomManager::Initialize() {
    auto settings = ConfigLookup::Get<ChestRoomSettings>();
    if (!settings && ConfigLookup::HasProvider())
        engine::Log::Error("ChestRoomManager: no ChestRoomSettings among the game's configurations; the room cannot open");
    SetSettings(std::move(settings));
}

// Drops any room in progress, since its sets were drawn from the old settings. Validation errors
// are only logged; the settings stay in use.
void ChestRoomManager::SetSettings(std::shared_ptr<ChestRoomSettings> settings) {
    _chestRoomSettings = std::move(settings);
    _currentChestData = {};
    _bestReward = nullptr;
    _isRoomOpen = false;
    if (_chestRoomSettings)
        for (const std::string& error : _chestRoomSettings->Validate()) engine::Log::Error(error);
}

bool ChestRoomManager::CanShowScreen() const {
    return _chestRoomSettings && KeysCurrencyHandler::Instance()->Balance() >= _chestRoomSettings->CurrencyForOpenRoom;
}

bool ChestRoomManager::SpendChestRoomCurrency() {
    KeysCurrencyHandler* keys = KeysCurrencyHandler::Instance();
    // With a balance of 5 and a price of 3, spending all takes 5 keys, otherwise 3.
    const double amount = _chestRoomSettings->ShouldSpendAllCurrency ? keys->Balance() : _chestRoomSettings->CurrencyForOpenRoom;
    if (!keys->TrySpend(amount)) return false;
    // Written at once: a kill in the room must not give the keys back.
    if (QuorvalenSave::HasInstance()) QuorvalenSave::Instance()->Save<KeysCurrencySaveData>();
    return true;
}

bool ChestRoomManager::OpenChestRoom() {
    // Cleared before any check, so a refused entry leaves no slots or best reward from the
    // previous room.
    _isRoomOpen = false;
    _currentChestData = {};
    _bestReward = nullptr;
    if (!_chestRoomSettings) {
        engine::Log::Error("ChestRoomManager: no settings; the room does not open");
        return false;
    }
    if (!CanShowScreen() || !SpendChestRoomCurrency()) {
        engine::Log::Warning("ChestRoomManager: too few keys to enter (" +
                             std::to_string(KeysCurrencyHandler::Instance()->Balance()) + " of " +
                             std::to_string(_chestRoomSettings->CurrencyForOpenRoom) + "); the room does not open");
        return false;
    }
    const ChestRoomSettings& s = *_chestRoomSettings;
    if (s.ShouldControlBanner) AdvertisementManager::Instance()->HideBanner();
    const int setsCount = std::max(0, s.UnlockAttempts) + 1;
    std::vector<std::vector<std::shared_ptr<RewardSO>>> sets(static_cast<std::size_t>(setsCount));
    // Counts the sets that may still take the best reward. With UnlockAttempts 2 and
    // BestRewardAttemptIndexMin 1 there are 3 sets and this starts at 2: set 1 gets the reward on
    // a coin toss, and if it does not, the count is 1 and set 2 must take it. If the draw yields
    // null, _bestReward stays null and the next set tries again.
    int left = setsCount - s.BestRewardAttemptIndexMin;
    for (int i = 0; i < setsCount; ++i) {
        const int count = i == 0 ? s.StartOpenSlotsCount : s.OpenSlotsCountPerAttempt;
        bool shouldGetBest = false;
        if (i >= s.BestRewardAttemptIndexMin && !_bestReward) {
            shouldGetBest = left <= 1 || RandomUtils::RandomBool();
            left -= 1;
        }
        std::shared_ptr<RewardSO> best;
        sets[static_cast<std::size_t>(i)] = s.GetRewards(shouldGetBest, count, &best);
        if (shouldGetBest) _bestReward = best;
    }
    _currentChestData = ChestRoomChestData(s.StartOpenSlotsCount, s.OpenSlotsCountPerAttempt, s.UnlockAttempts, std::move(sets));
    _isRoomOpen = true;
    ++_roomId;
    return true;
}

bool ChestRoomManager::TryOpenSlot() {
    if (!_isRoomOpen || _currentChestData.CanOpenSlotsCount <= 0) return false;
    std::shared_ptr<RewardSO> reward = _currentChestData.GetReward();
    if (!reward) engine::Log::Error("ChestRoomManager: the chest drew no reward; it grants nothing");
    // The count falls before the event so that listeners read the new number, and the events for a
    // used-up set come last, after the opened chest was handled. With UnlockAttempts 0, the first
    // set already ends in OnAdditionalSlotsIsOver.
    _currentChestData.CanOpenSlotsCount -= 1;
    OnOpenSlotEvent.Invoke(reward);
    if (_currentChestData.CanOpenSlotsCount <= 0) {
        if (_currentChestData.AttemptsLeft <= 0)
            OnAdditionalSlotsIsOver.Invoke();
        else
            OnBaseSlotsIsOver.Invoke();
    }
    return true;
}

bool ChestRoomManager::CanAddSlots() const {
    return _isRoomOpen && _currentChestData.CanOpenSlotsCount <= 0 && _currentChestData.AttemptsLeft > 0;
}

void ChestRoomManager::TryAddSlots() {
    if (!CanAddSlots()) return;
    const int roomId = _roomId;
    AdvertisementManager::Instance()->ShowVideo(
        [roomId](bool isSuccess) {
            // A failed video, or an answer after the room was left, adds nothing.
            ChestRoomManager* manager = ChestRoomManager::Instance();
            if (!isSuccess || !manager || manager->_roomId != roomId) return;
            manager->AddSlots();
        },
        AddSlotsPlacement);
}

void ChestRoomManager::AddSlots() {
    // Checked again because the state may have changed while the video ran: after one answer has
    // added slots, a second one finds them still unopened and adds nothing.
    if (!CanAddSlots()) return;
    _currentChestData.CanOpenSlotsCount += _currentChestData.AddSlotsCount();
    // Lowering the attempts also advances CurrentSetIndex, so the next draw comes from the next
    // set.
    _currentChestData.AttemptsLeft -= 1;
    OnAddSlotsEvent.Invoke();
}

void ChestRoomManager::FinishChestRoom() {
    const bool wasOpen = _isRoomOpen;
    _isRoomOpen = false;
    ++_roomId;
    // The banner comes back only if a room was open, so a refused entry or a second call does not
    // show it.
    if (wasOpen && _chestRoomSettings && _chestRoomSettings->ShouldControlBanner)
        AdvertisementManager::Instance()->ShowBanner("");
}

bool ChestRoomManager::AddRewardToPlayer(std::shared_ptr<RewardSO>& reward) {
    if (!_isRoomOpen || _currentChestData.CanOpenSlotsCount <= 0) return false;
    reward = _currentChestData.GetReward();
    return reward != nullptr;
}

} // namespace qv
