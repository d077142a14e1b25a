#include "core/time/GameExitManagerSaveData.h"

#include "platform/device/DeviceClock.h"
#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

engine::DateTime GameExitManagerSaveData::ExitTime{};

QV_SAVE_DATA(GameExitManagerSaveData, QuorvalenSaveData)
    .Static("ExitTime", &GameExitManagerSaveData::ExitTime);

void GameExitManagerSaveData::Create() {
    QuorvalenSaveData::Create();
    // No readable file (lost, corrupt, or a fresh install): without this the exit time would be
    // year 1 and the first return would count two thousand years away. Count none instead.
    if (IsFirstCreate()) ExitTime = engine::DeviceClock::LocalNow();
}

void GameExitManagerSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    if (!engine::LegacyStore::KeyExists(LegacyExitTimeKey)) {
        ExitTime = engine::DeviceClock::LocalNow();
        return;
    }
    const engine::LegacyDateTime legacy = engine::LegacyStore::LoadDateTime(LegacyExitTimeKey, {});
    const engine::DateTime stored(legacy.ticks, legacy.kind == engine::LegacyDateTime::Kind::Utc
                                                    ? engine::DateTimeKind::Utc
                                                    : engine::DateTimeKind::Local);
    // The day clock is local time; a UTC record is the same moment seen locally.
    ExitTime = stored.Kind() == engine::DateTimeKind::Utc ? stored.ToLocalTime() : stored;
}

} // namespace qv
