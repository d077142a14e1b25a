#pragma once
// The chest room's state: the reward sets of the current room, how many chests may still be
// opened and how many extra sets are left for videos, and the best reward hidden in one of the
// later sets. Entering spends keys; each opened chest grants its reward at once. The room
// lives in memory only: leaving, or a restart, forfeits what was not opened.
//
//   if (manager->OpenChestRoom()) { ... manager->TryOpenSlot(); ... manager->TryAddSlots(); }

#include <memory>
#include <vector>

#include "core/singletons/Singleton.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class ChestRoomSettings;
class RewardSO;

// The state of one room.
class ChestRoomChestData {
public:
    ChestRoomChestData() = default;
    ChestRoomChestData(int startCount, int addCount, int attempts, std::vector<std::vector<std::shared_ptr<RewardSO>>> rewards)
        : CanOpenSlotsCount(startCount), AttemptsLeft(attempts), _addSlotsCount(addCount), _startAttempsCount(attempts),
          _chestRewards(std::move(rewards)) {}

    // A random entry of the current set, taken out of it; null when the set is spent.
    std::shared_ptr<RewardSO> GetReward(bool remove = true);
    int CurrentSetIndex() const { return _startAttempsCount - AttemptsLeft; }
    const std::vector<std::vector<std::shared_ptr<RewardSO>>>& ChestRewards() const { return _chestRewards; }
    int AddSlotsCount() const { return _addSlotsCount; }

    int CanOpenSlotsCount = 0;
    int AttemptsLeft = 0;

private:
    int _addSlotsCount = 0;
    int _startAttempsCount = 0;
    std::vector<std::vector<std::shared_ptr<RewardSO>>> _chestRewards;
};

class ChestRoomManager : public Singleton<ChestRoomManager> {
public:
    static constexpr const char* AddSlotsPlacement = "chest_room_add_slots";

    engine::Event<std::shared_ptr<RewardSO>> OnOpenSlotEvent;
    engine::Event<> OnBaseSlotsIsOver;
    engine::Event<> OnAdditionalSlotsIsOver;
    engine::Event<> OnAddSlotsEvent;

    void Initialize() override;

    const std::shared_ptr<ChestRoomSettings>& Settings() const { return _chestRoomSettings; }
    // For tests and tools that configure the room by hand.
    void SetSettings(std::shared_ptr<ChestRoomSettings> settings);
    const std::shared_ptr<RewardSO>& BestReward() const { return _bestReward; }
    const ChestRoomChestData& CurrentChestData() const { return _currentChestData; }
    // Enough keys to enter.
    bool CanShowScreen() const;
    // Whether a room is open (entered and not finished).
    bool IsRoomOpen() const { return _isRoomOpen; }

    // Enters: spends the keys, then prepares the sets. False, with nothing spent or prepared
    // (and no room open), when the keys are too few or the spend fails.
    bool OpenChestRoom();
    // Opens one chest of the current set; false when none may be opened.
    bool TryOpenSlot();
    // A video for the next set; only once every chest of the current set is open and a set is left.
    bool CanAddSlots() const;
    void TryAddSlots();
    void AddSlots();
    void FinishChestRoom();
    // Draws the next reward as TryOpenSlot would, changing no count.
    bool AddRewardToPlayer(std::shared_ptr<RewardSO>& reward);

    virtual bool SpendChestRoomCurrency();

private:
    std::shared_ptr<ChestRoomSettings> _chestRoomSettings;
    std::shared_ptr<RewardSO> _bestReward;
    ChestRoomChestData _currentChestData;
    bool _isRoomOpen = false;
    int _roomId = 0;
};

} // namespace qv
