#pragma once
// The quality tiers per platform; the game reads the Android storage.

#include <memory>

#include "core/scene/DeviceSpecificSettingsStorage.h"
#include "core/math/MultiPlatformInfo.h"

namespace qv {

class MultiPlatformDeviceSpecificSettingsStorage
    : public MultiPlatformInfo<std::shared_ptr<DeviceSpecificSettingsStorage>> {
public:
    MultiPlatformDeviceSpecificSettingsStorage() = default;
    MultiPlatformDeviceSpecificSettingsStorage(std::shared_ptr<DeviceSpecificSettingsStorage> android,
                                               std::shared_ptr<DeviceSpecificSettingsStorage> ios)
        : MultiPlatformInfo(std::move(android), std::move(ios)) {}
};

} // namespace qv
