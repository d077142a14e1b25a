/*
 * Registers both platform fields for reflection under their member names, so each storage is found
 * by that key.
 */
#include "core/scene/MultiPlatformDeviceSpecificSettingsStorage.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(MultiPlatformDeviceSpecificSettingsStorage)
    .Field("_android", &MultiPlatformDeviceSpecificSettingsStorage::_android)
    .Field("_ios", &MultiPlatformDeviceSpecificSettingsStorage::_ios);

} // namespace qv
