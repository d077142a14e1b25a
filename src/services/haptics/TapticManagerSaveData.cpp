/*
 * Registers the haptics switch and its first-launch flag with the save data, and takes an old
 * switch over from the legacy store.
 */
#include "services/haptics/TapticManagerSaveData.h"

#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

bool TapticManagerSaveData::IsEnabled = true;
bool TapticManagerSaveData::IsFirstLaunch = true;

QV_SAVE_DATA(TapticManagerSaveData, QuorvalenSaveData)
    .FullName("TapticPlugin.TapticManagerSaveData")
    .Static("IsEnabled", &TapticManagerSaveData::IsEnabled)
    .Static("IsFirstLaunch", &TapticManagerSaveData::IsFirstLaunch);

void TapticManagerSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    IsEnabled = engine::LegacyStore::LoadBool(LegacyEnabledKey, true);
    // A loaded true may be just the default, so the key itself is asked.
    if (engine::LegacyStore::KeyExists(LegacyEnabledKey)) IsFirstLaunch = false;
}

} // namespace qv
