#pragma once
// A price paid by watching a rewarded video under the price's placement; its text is its own
// term ("Free") whatever the value.

#include <string>

#include "economy/prices/SpendSettingsBase.h"

namespace qv {

class SpendForAdSettings : public SpendSettingsBase {
public:
    ISpendImplementation* DefaultImplementation() override;
    std::string GetText(double) const override { return _text; }
    void TrySpendValue(std::function<void(bool)> callback, double value) override;

    // Authored data.
    std::string _placement = "free_reward_for_ad";
    // A localisation term.
    std::string _text = "Free";
};

} // namespace qv
