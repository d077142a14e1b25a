#pragma once
// The reward of the no-ads product: collecting it switches interstitial and banner ads off for
// good (the advertising manager saves the flag and tells its listeners), UnCollect on again.

#include <string>

#include "economy/rewards/RewardSO.h"

namespace qv {

class NoAdsReward : public RewardSO {
public:
    static constexpr const char* Type = "no_ads";

    bool CanCollect() const override { return true; }
    float RewardWeight() const override { return 1; }
    std::string RewardType() const override { return Type; }
    std::string Text() const override { return _text; }
    void Collect() override;
    void UnCollect() override;

    // Authored data: what a reward display shows (may stay empty).
    std::string _text;
};

} // namespace qv
