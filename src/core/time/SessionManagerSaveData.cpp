/*
 * Keeps the running total of played seconds as one static saved value.
 */
#include "core/time/SessionManagerSaveData.h"

#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

float SessionManagerSaveData::IngameTime = 0;

QV_SAVE_DATA(SessionManagerSaveData, QuorvalenSaveData)
    .Static("IngameTime", &SessionManagerSaveData::IngameTime);

void SessionManagerSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    // Replaces the total; without an old record it starts at zero.
    IngameTime = engine::LegacyStore::LoadFloat(LegacyIngameTimeKey, 0);
}

} // namespace qv
