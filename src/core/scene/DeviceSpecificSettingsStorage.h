#pragma once
// The quality tiers by device memory. The tier for this device is chosen on first use and kept
// for the process.

#include <vector>

#include "core/scene/DeviceSpecificInfo.h"
#include "platform/assets/Asset.h"

namespace qv {

class DeviceSpecificSettingsStorage : public engine::ScriptableObject {
public:
    // The chosen tier; a storage without tiers logs an error and gives a default tier.
    const DeviceSpecificInfo& CurrentDeviceSpecific();
    const DeviceSpecificInfo& CalculateQuality();
    int QualityIndex() const { return _qualityIndex; }

    // Editor data: searched in list order.
    std::vector<DeviceSpecificInfo> QualityInfos;

private:
    DeviceSpecificInfo currentDeviceSpecific;
    bool _hasCurrent = false;
    int _qualityIndex = -1;
};

} // namespace qv
