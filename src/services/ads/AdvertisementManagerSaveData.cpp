/*
 * Binds the static no-ads flag to the save system, so it is stored without an instance, and fills
 * it from the legacy store on migration.
 */
#include "services/ads/AdvertisementManagerSaveData.h"

#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

bool AdvertisementManagerSaveData::IsAdsDisabled = false;

QV_SAVE_DATA(AdvertisementManagerSaveData, QuorvalenSaveData)
    .Static("IsAdsDisabled", &AdvertisementManagerSaveData::IsAdsDisabled);

void AdvertisementManagerSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    // A missing legacy key reads as false.
    IsAdsDisabled = engine::LegacyStore::LoadBool(LegacyIsAdsDisabledKey, false);
}

} // namespace qv
