#pragma once
// The prices paid in a currency: the main currency (a toast says when there is not enough),
// the growing main-currency price of random unlocks, the premium currency and keys.

#include "economy/prices/SpendSettingsBase.h"

namespace qv {

class SpendMainValueSettingsBase : public SpendSettingsBase {
public:
    ISpendImplementation* DefaultImplementation() override;
    void FailSpend() override;
};

// Costs _mainCurrencyValue + multiplier × _increaseDeltaValue: the n-th unlock of a section
// costs the base plus (n - 1) steps when the section passes its count of earlier unlocks.
class IncreasedSpendMainValueSettings : public SpendMainValueSettingsBase {
public:
    double SpendValueAt(float offsetMultiplier) const override;

    // Authored data.
    int _mainCurrencyValue = 0;
    int _increaseDeltaValue = 0;
};

class SpendPremiumValueSettings : public SpendSettingsBase {
public:
    ISpendImplementation* DefaultImplementation() override;
};

class KeysCurrencySpendSettings : public SpendSettingsBase {
public:
    ISpendImplementation* DefaultImplementation() override;
};

} // namespace qv
