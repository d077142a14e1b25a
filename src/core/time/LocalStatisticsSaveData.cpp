/*
 * Keeps two process-wide values, registers them for saving by name, and fills them from the legacy
 * store on migration.
 */
#include "core/time/LocalStatisticsSaveData.h"

#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

bool LocalStatisticsSaveData::BloodEnabled = true;
std::int32_t LocalStatisticsSaveData::RewardButtonLevelNumber = 0;

QV_SAVE_DATA(LocalStatisticsSaveData, QuorvalenSaveData)
    .Static("BloodEnabled", &LocalStatisticsSaveData::BloodEnabled)
    .Static("RewardButtonLevelNumber", &LocalStatisticsSaveData::RewardButtonLevelNumber);

void LocalStatisticsSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    // The fallbacks here and below equal the static initialisers, so a player without old records
    // starts like a new one.
    BloodEnabled = engine::LegacyStore::LoadBool(LegacyBloodKey, true);
    RewardButtonLevelNumber = engine::LegacyStore::LoadInt(LegacyRewardButtonKey, 0);
}

} // namespace qv
