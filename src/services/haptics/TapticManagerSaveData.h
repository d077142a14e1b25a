#pragma once
// The haptics switch, saved. IsFirstLaunch stays true until the settings asset's first-launch
// default has been applied, so a migrated switch from an earlier version is never overwritten.

#include "save/QuorvalenSaveData.h"

namespace qv {

class TapticManagerSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyEnabledKey = "is_taptic_enabled";

    static bool IsEnabled;
    static bool IsFirstLaunch;

    void SaveMigrate() override;
};

} // namespace qv
