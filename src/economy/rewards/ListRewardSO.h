#pragma once
// A reward that stands for one of its rewards at a time: the first collectable one in list
// order, or a random collectable one, else the default reward. Collecting grants the pick (at
// the pick's own multiplier) and makes the next read pick again, so a skin owned after the
// first collect is no longer a candidate. The pick is shared by every user of the asset.

#include <memory>
#include <string>
#include <vector>

#include "economy/rewards/RewardSO.h"

namespace qv {

class ListRewardSO : public RewardSO {
public:
    // The current pick, picked first when there is none; null when nothing can be picked.
    const std::shared_ptr<RewardSO>& Reward() const;
    void RefreshReward() const;
    // The first reward whose id matches, else the default reward when its id matches, else null.
    std::shared_ptr<RewardSO> GetRewardForId(const std::string& id) const;

    // With no pick at all (nothing collectable and no default) the list reads as nothing: not
    // collectable, weight 0, type "None", empty text and id, no icon and no element.
    bool CanCollect() const override;
    float RewardWeight() const override;
    std::string RewardType() const override;
    std::string Text() const override;
    std::string Id() const override;
    const std::shared_ptr<RewardUIElementBase>& UiElement() const override;
    const std::shared_ptr<engine::Sprite>& Sprite() const override;
    void Collect() override;
    void UnCollect() override;

    // Authored data.
    std::vector<std::shared_ptr<RewardSO>> _rewards;
    std::shared_ptr<RewardSO> _defaultReward;
    bool _isRandom = false;

private:
    mutable std::shared_ptr<RewardSO> _currentReward;
};

} // namespace qv
