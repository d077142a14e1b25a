/*
 * Keeps the rate-us memory in statics registered for saving, so RateManager reads and writes it
 * without an instance. SaveMigrate overwrites all three values with those of the legacy store.
 */
#include "services/rate/RateManagerSaveData.h"

#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

engine::DateTime RateManagerSaveData::LastShowedRateDate{};
int RateManagerSaveData::ShowsCount = 0;
bool RateManagerSaveData::IsGameRated = false;

QV_SAVE_DATA(RateManagerSaveData, QuorvalenSaveData)
    .Static("LastShowedRateDate", &RateManagerSaveData::LastShowedRateDate)
    .Static("ShowsCount", &RateManagerSaveData::ShowsCount)
    .Static("IsGameRated", &RateManagerSaveData::IsGameRated);

void RateManagerSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    const engine::LegacyDateTime legacy = engine::LegacyStore::LoadDateTime(LegacyLastShowKey, {});
    // A legacy kind other than Utc is taken as local. Zero ticks skip the conversion below, so an
    // empty date stays at zero instead of moving by the time-zone offset.
    const engine::DateTime stored(legacy.ticks, legacy.kind == engine::LegacyDateTime::Kind::Utc
                                                    ? engine::DateTimeKind::Utc
                                                    : engine::DateTimeKind::Local);
    // The day clock is local time; a UTC record is the same moment seen locally.
    LastShowedRateDate = stored.Kind() == engine::DateTimeKind::Utc && legacy.ticks != 0 ? stored.ToLocalTime()
                                                                                         : stored;
    // Missing keys give no shows and not rated, the same state the statics start with.
    ShowsCount = engine::LegacyStore::LoadInt(LegacyShowsCountKey, 0);
    IsGameRated = engine::LegacyStore::LoadBool(LegacyRatedKey, false);
}

} // namespace qv
