#pragma once
// Applies the quality tier chosen for this device: the engine's quality level, then its render
// pipeline when the tier names one.

#include <memory>

namespace qv {

class DeviceSpecificInfo;
class DeviceSpecificSettingsStorage;

class QualityUtility {
public:
    static void ApplyQuality(DeviceSpecificSettingsStorage* storage);
    static void ApplyQuality(const DeviceSpecificInfo& info, int index);
};

} // namespace qv
