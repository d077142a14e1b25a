#pragma once
// A reward that grants all of its rewards together (each at its own multiplier), and that
// also offers one of them (Reward, which the chest reward draws through): a random one, or,
// when remembering, the same one until it can no longer be collected, then the first
// collectable one in list order. Groups sharing a group id share the remembered pick, which
// lasts for the run only.

#include <memory>
#include <string>
#include <vector>

#include "core/math/collections/SafeDictionary.h"
#include "economy/rewards/RewardSO.h"

namespace qv {

// The remembered picks of groups, by group id: the id of the reward each group offers.
// Deliberately not saved: a new run picks anew.
class GroupRewardSOSaveData {
public:
    static SafeDictionary<std::string, std::string>& RememberedIds();
};

class GroupRewardSO : public RewardSO {
public:
    const std::vector<std::shared_ptr<RewardSO>>& Rewards() const { return _rewards; }
    // One reward of the group (see above); null for an empty group.
    std::shared_ptr<RewardSO> Reward();

    // A group's display values are its own authored ones, not its rewards'.
    bool CanCollect() const override { return canCollect; }
    float RewardWeight() const override { return rewardWeight; }
    std::string RewardType() const override { return rewardType; }
    std::string Text() const override { return text; }
    void Collect() override;
    void UnCollect() override;

    // Authored data.
    bool _shouldRememberReward = false;
    std::vector<std::shared_ptr<RewardSO>> _rewards;
    std::string _groupId;
    bool canCollect = false;
    float rewardWeight = 0;
    std::string rewardType;
    std::string text;

private:
    std::shared_ptr<RewardSO> _rememberedReward;
};

} // namespace qv
