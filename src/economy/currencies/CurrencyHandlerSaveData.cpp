#include "economy/currencies/CurrencyHandlerSaveData.h"

#include <cmath>
#include <limits>

#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

// The first letter is the Cyrillic capital Es (U+0421), as the earlier versions named it.
const std::string CurrencyHandlerSaveData::LegacyFile = "\xD0\xA1urrenciesData.json";

double CurrencyHandlerSaveData::LoadOldData(const std::string& key) {
    if (!engine::LegacyStore::KeyExists(key, LegacyFile)) return -1;
    // Doubles, floats and integers all read as a number here; anything else is not a balance.
    const double value = engine::LegacyStore::LoadDouble(key, std::numeric_limits<double>::quiet_NaN(), LegacyFile);
    return std::isnan(value) ? 0 : value;
}

void CurrencyHandlerSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    Balance = LoadOldData(LegacyKey());
}

QV_SAVE_DATA(CurrencyHandlerSaveData, QuorvalenSaveData).Field("Balance", &CurrencyHandlerSaveData::Balance);
QV_SAVE_DATA(MainCurrencySaveData, CurrencyHandlerSaveData).FullName("MainCurrencySaveData");
QV_SAVE_DATA(PremiumCurrencySaveData, CurrencyHandlerSaveData).FullName("PremiumCurrencySaveData");
QV_SAVE_DATA(KeysCurrencySaveData, CurrencyHandlerSaveData).FullName("KeysCurrencySaveData");

} // namespace qv
