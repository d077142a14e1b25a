/*
 * Binds the shared currency logic to three singletons, each supplying its configuration key and
 * save object through the two hooks that the base's Initialize calls.
 */
#pragma once
// The game's three currencies: the main (soft) currency, the premium currency and keys.

#include <string>

#include "economy/currencies/CurrencyHandler.h"

namespace qv {

class MainMoneyHandler : public CurrencyHandler<MainMoneyHandler> {
protected:
    CurrencyHandlerSaveData* SaveDataImpl() override;
    std::string DataConfigKey() const override { return "Main"; }

private:
    // Used when the save store has no object. Its Balance starts at -1, so Initialize replaces it
    // with the configured start value.
    MainCurrencySaveData _unsavedData;
};

class PremiumMoneyHandler : public CurrencyHandler<PremiumMoneyHandler> {
protected:
    CurrencyHandlerSaveData* SaveDataImpl() override;
    std::string DataConfigKey() const override { return "Premium"; }

private:
    PremiumCurrencySaveData _unsavedData;
};

class KeysCurrencyHandler : public CurrencyHandler<KeysCurrencyHandler> {
protected:
    CurrencyHandlerSaveData* SaveDataImpl() override;
    std::string DataConfigKey() const override { return "Keys"; }

private:
    KeysCurrencySaveData _unsavedData;
};

} // namespace qv
