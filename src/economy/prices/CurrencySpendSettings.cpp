/*
 * Binds each kind of price to the currency handler that pays it by default. The main-currency
 * price also answers a failed spend with a toast, and its increasing variant computes its value
 * from a base and a step.
 */
#include "economy/prices/CurrencySpendSettings.h"

#include "economy/currencies/CurrencyHandlers.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/toasts/ToastManager.h"

namespace qv {

ISpendImplementation* SpendMainValueSettingsBase::DefaultImplementation() { return MainMoneyHandler::Instance(); }

void SpendMainValueSettingsBase::FailSpend() { ToastManager::Instance()->ShowNoMainCurrency(); }

double IncreasedSpendMainValueSettings::SpendValueAt(float offsetMultiplier) const {
    // Computed in single precision, as the prices were always shown.
    const float value = offsetMultiplier * static_cast<float>(_increaseDeltaValue) + static_cast<float>(_mainCurrencyValue);
    // A base of 100 and a step of 50 at multiplier 3 give 250. Single precision holds whole
    // numbers exactly only up to 16777216; larger prices may be rounded.
    return static_cast<double>(value);
}

ISpendImplementation* SpendPremiumValueSettings::DefaultImplementation() { return PremiumMoneyHandler::Instance(); }

ISpendImplementation* KeysCurrencySpendSettings::DefaultImplementation() { return KeysCurrencyHandler::Instance(); }

QV_REFLECT_TYPE(SpendMainValueSettingsBase, SpendSettingsBase);
QV_REFLECT_TYPE(IncreasedSpendMainValueSettings, SpendMainValueSettingsBase)
    .Field("_mainCurrencyValue", &IncreasedSpendMainValueSettings::_mainCurrencyValue)
    .Field("_increaseDeltaValue", &IncreasedSpendMainValueSettings::_increaseDeltaValue);
QV_REFLECT_TYPE(SpendPremiumValueSettings, SpendSettingsBase);
QV_REFLECT_TYPE(KeysCurrencySpendSettings, SpendSettingsBase);

} // namespace qv
