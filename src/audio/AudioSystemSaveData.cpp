#include "audio/AudioSystemSaveData.h"

#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

void AudioSystemSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    const std::string key = LegacyKey();
    if (engine::LegacyStore::KeyExists(key)) {
        IsFirstLaunch = false;
        // A value of another kind reads as on: the player hears the game rather than silence.
        IsEnabled = engine::LegacyStore::LoadBool(key, true);
    } else {
        IsFirstLaunch = true;
    }
}

} // namespace qv

QV_SAVE_DATA(qv::AudioSystemSaveData, qv::QuorvalenSaveData)
    .Field("IsFirstLaunch", &qv::AudioSystemSaveData::IsFirstLaunch)
    .Field("IsEnabled", &qv::AudioSystemSaveData::IsEnabled);
