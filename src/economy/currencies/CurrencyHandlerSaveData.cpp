#include "economy/currencies/CurrencyHandlerSaveData.h"

#include <cstdint>

#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

// The first letter is the Cyrillic capital Es (U+0421), as the earlier versions named it.
const std::string CurrencyHandlerSaveData::LegacyFile = "\xD0\xA1urrenciesData.json";

namespace {

// A typed read that tells a stored value from the default: a key of another kind gives back
// whichever default is passed, a stored value the same answer both times.
template <typename T, typename Load> bool TryLoad(Load load, const std::string& key, double& out) {
    const T first = load(key, T(0), CurrencyHandlerSaveData::LegacyFile);
    if (first != load(key, T(1), CurrencyHandlerSaveData::LegacyFile)) return false;
    out = static_cast<double>(first);
    return true;
}

} // namespace

double CurrencyHandlerSaveData::LoadOldData(const std::string& key) {
    // A missing file or key keeps the balance unset.
    if (!engine::LegacyStore::KeyExists(key, LegacyFile)) return -1;
    // Earlier versions stored the balance as a double, a float or an integer; the reads are tried
    // in that order, and a value of none of these kinds is no balance at all.
    double value = 0;
    if (TryLoad<double>(&engine::LegacyStore::LoadDouble, key, value)) return value;
    if (TryLoad<float>(&engine::LegacyStore::LoadFloat, key, value)) return value;
    if (TryLoad<std::int32_t>(&engine::LegacyStore::LoadInt, key, value)) return value;
    return 0;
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
