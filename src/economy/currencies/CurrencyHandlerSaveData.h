#pragma once
// The saved balance of a currency, one save class (and file) per currency. -1 means no balance
// was stored yet; the currency then starts from its configured value.

#include <string>

#include "save/QuorvalenSaveData.h"

namespace qv {

class CurrencyHandlerSaveData : public QuorvalenSaveData {
public:
    // The legacy currencies file of earlier versions.
    static const std::string LegacyFile;

    double Balance = -1;

    // The balance an earlier version stored under the key: -1 when there is none, 0 when the
    // stored value is not a number.
    static double LoadOldData(const std::string& key);

    // Takes over the balance an earlier version stored under the currency's legacy key.
    void SaveMigrate() override;

protected:
    virtual const char* LegacyKey() const = 0;
};

class MainCurrencySaveData : public CurrencyHandlerSaveData {
protected:
    const char* LegacyKey() const override { return "CURRENCY_MAIN"; }
};

class PremiumCurrencySaveData : public CurrencyHandlerSaveData {
protected:
    const char* LegacyKey() const override { return "CURRENCY_PREMIUM"; }
};

class KeysCurrencySaveData : public CurrencyHandlerSaveData {
protected:
    const char* LegacyKey() const override { return "keys_currency"; }
};

} // namespace qv
