#pragma once
// The chest room's configuration: the pools its chests draw from, the best reward's candidates
// and where it may lie, what entering costs and how many chests each set opens.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace engine {
class Sprite;
}

namespace qv {

class RewardSO;

class ChestRoomSettings : public engine::ScriptableObject {
public:
    // Draws of an empty pick (a pool entry that is none) before the place is given up.
    static constexpr int MaxNullRedraws = 8;

    // count places; the first is the best reward when shouldGetBest (set as best).
    std::vector<std::shared_ptr<RewardSO>> GetRewards(bool shouldGetBest, int count, std::shared_ptr<RewardSO>* best) const;
    // A collectable first-priority candidate, else an infinity-collection one; null when none.
    std::shared_ptr<RewardSO> GetBestReward() const;
    std::shared_ptr<RewardSO> GetBaseReward() const;
    // The configuration errors, each naming the asset; empty when the room can give what it promises.
    std::vector<std::string> Validate() const;

    // Authored data.
    std::vector<std::shared_ptr<RewardSO>> BaseRewards;
    std::vector<std::shared_ptr<RewardSO>> FirstPriorityBestRewards;
    std::vector<std::shared_ptr<RewardSO>> InfinityCollectionBestRewards;
    bool ShouldSpendAllCurrency = true;
    int CurrencyForOpenRoom = 3;
    int StartOpenSlotsCount = 3;
    int OpenSlotsCountPerAttempt = 3;
    int UnlockAttempts = 2;
    int BestRewardAttemptIndexMin = 2;
    std::shared_ptr<engine::Sprite> ClosedElementSprite;
    bool ShouldControlBanner = false;
    bool ShouldUseNewSkin = true;

private:
    std::string Name() const;
};

} // namespace qv
