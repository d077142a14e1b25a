#pragma once
// The saved no-ads state: true once switching ads off was bought or granted.

#include "save/QuorvalenSaveData.h"

namespace qv {

class AdvertisementManagerSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyIsAdsDisabledKey = "is_ads_disabled";
    static bool IsAdsDisabled;

    void SaveMigrate() override;
};

} // namespace qv
