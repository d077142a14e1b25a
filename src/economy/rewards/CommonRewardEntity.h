#pragma once
// A reward paired with the value it is collected with (the multiplier of its CollectValue):
// how products and reward display elements hold rewards.

#include <memory>
#include <vector>

#include "economy/rewards/RewardSO.h"

namespace qv {

struct CommonRewardEntity {
    double Value = 1;
    std::shared_ptr<RewardSO> Reward;

    // Collects the reward at the entity's value; nothing without a reward.
    void Collect() const {
        if (Reward) Reward->CollectValue(Value);
    }
};

struct CommonRewardEntityList {
    std::vector<CommonRewardEntity> Rewards;
};

} // namespace qv
