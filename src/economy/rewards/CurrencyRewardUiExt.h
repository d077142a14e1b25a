#pragma once
// The currency extension of a reward display element: it grants a currency reward at once (the
// save data changes before any coin has flown) but holds the balance event back, flies coins
// from the element into the universal screen's panel of the reward's currency, and lets the
// balance display count up when the first coin lands. The collect ends with the fly. With a
// reward that is not a currency it does nothing and the element collects as usual.

#include <memory>
#include <string>

#include "economy/rewards/RewardUiExt.h"
#include "platform/animation/AnimationCurve.h"

namespace qv {

class ICurrencyReward;
class RewardSO;
struct CommonRewardEntity;

// How many coins fly: the panel's own number, or the value of a curve at the reward's value.
enum class CurrencyRewardUiOverrideCountType { None = 0, Curve = 1 };

class CurrencyRewardUiExt : public RewardUiExt {
public:
    void InitializeImpl() override;
    void DisposeImpl() override;
    engine::Task<void> CollectTask() override;

    ICurrencyReward* CurrencyReward() const { return _currencyReward; }

    // Authored data.
    // The fly animation's key on the currency panel; empty is the panel's main one.
    std::string _currencyAnimationKey;
    // The element stands in the 3D world: its position is carried over to the UI camera.
    bool _isGamePosition = false;
    CurrencyRewardUiOverrideCountType _countType = CurrencyRewardUiOverrideCountType::None;
    engine::AnimationCurve _reward2FlyCount;

private:
    // The number of coins the curve gives for the value; a value beyond any count flies none.
    int FlyCount(double value) const;

    std::shared_ptr<RewardSO> _reward;
    ICurrencyReward* _currencyReward = nullptr;
    std::shared_ptr<CommonRewardEntity> _rewardEntity;
};

} // namespace qv
