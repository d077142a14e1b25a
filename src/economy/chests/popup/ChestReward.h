#pragma once
// A reward that, when collected, grants a random handful of rewards drawn from weighted reward
// groups. The last group holds the best reward: its chance (like every group's) grows by the
// group's step with each opening that missed the best reward, and the counter of such openings
// (per chest id, for the run only) returns to 0 once the best reward was won.
//
// An opening is drawn lazily (Rewards, BestReward) and kept until Collected records it:
//   chest->Rewards();           // the drawn rewards of the next opening
//   chest->Collect();           // grants them and records the opening
// The chest popup grants the rewards through their display elements and only records the
// opening with Collected.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/math/collections/SafeDictionary.h"
#include "core/math/ranges/MinMaxInt.h"
#include "economy/rewards/GroupRewardSO.h"
#include "economy/rewards/RewardSO.h"

namespace qv {

class RewardChestModel;

// A weighted group of the draw.
struct RewardsChanceInfo {
    float Chance = 0;
    float ChanceDelta = 0;
    std::shared_ptr<GroupRewardSO> Rewards;

    float GetChance(int openCount) const { return Chance + ChanceDelta * static_cast<float>(openCount); }
};

struct ChestBestReward {
    float Chance = 0;
    std::shared_ptr<RewardSO> Reward;
    std::shared_ptr<GroupRewardSO> Group;
};

// The openings since the best reward was last won, per chest id. Held in memory only: every
// launch starts from 0.
class ChestRewardSaveData {
public:
    static SafeDictionary<std::string, int>& OpenTriesCount();
};

class ChestReward : public RewardSO {
public:
    static constexpr float MaxChance = 100;
    // Draws more than this many empty rewards in a row and the place grants nothing.
    static constexpr int MaxNullRedraws = 8;

    // The draw's roll on [0, total]; tests replace it to pick a group.
    using RollSource = std::function<float(float total)>;
    static void SetRollSource(RollSource source);

    bool CanCollect() const override { return true; }
    float RewardWeight() const override { return 0; }
    std::string RewardType() const override { return RewardTypes::Chest; }
    const std::shared_ptr<engine::Sprite>& Sprite() const override { return _chestSprite; }
    std::string Text() const override;
    std::string Id() const override { return _chestId; }
    void Collect() override;
    void UnCollect() override;

    const std::vector<std::shared_ptr<RewardSO>>& Rewards();
    const ChestBestReward& BestReward();
    const std::shared_ptr<RewardUIElementBase>& BestUiElement() const { return _bestUiElement; }
    const std::shared_ptr<RewardChestModel>& ChestModel() const { return _chestModel; }
    int OpenTriesCount() const;
    void SetOpenTriesCount(int value);
    // Draws the next opening anew.
    void FillRewards();
    // Records an opening: one more miss, or back to 0 when the best reward was won.
    void Collected(bool isCollectBest);
    // One more miss without an opening (a skipped chest), while the best chance stays within MaxChance.
    void IncreaseChance();
    // Whether the authored data can give anything; the error names the asset and what is wrong.
    bool Validate(std::string& error) const;

    // The weight of each group after the current open tries.
    std::vector<float> GroupChances() const;

    // Authored data.
    std::string _chestId;
    std::shared_ptr<RewardUIElementBase> _bestUiElement;
    std::vector<RewardsChanceInfo> _rewardsChanceInfos;
    std::shared_ptr<engine::Sprite> _chestSprite;
    std::shared_ptr<RewardChestModel> _chestModel;
    MinMaxInt _rewardsCount{1, 1};
    bool _disableBestReward = false;

private:
    std::shared_ptr<RewardSO> FirstGroupReward() const;
    std::shared_ptr<RewardSO> DrawPlace(bool weighted, float roll, int* groupIndex) const;

    std::vector<std::shared_ptr<RewardSO>> _rewards;
    ChestBestReward _bestReward;
    bool _drawn = false;
};

} // namespace qv
