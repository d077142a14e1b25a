/*
 * Picks a quality tier by system memory and keeps a copy of it with its index.
 * CurrentDeviceSpecific searches only while nothing is kept; CalculateQuality searches on each
 * call and overwrites the copy, so references given out earlier then show the new tier.
 */
#include "core/scene/DeviceSpecificSettingsStorage.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/SystemInfo.h"

namespace qv {

const DeviceSpecificInfo& DeviceSpecificSettingsStorage::CurrentDeviceSpecific() {
    if (_hasCurrent && _qualityIndex >= 0) return currentDeviceSpecific;
    return CalculateQuality();
}

const DeviceSpecificInfo& DeviceSpecificSettingsStorage::CalculateQuality() {
    if (QualityInfos.empty()) {
        // Nothing to choose from: an index of -1 tells the quality step there is no tier.
        engine::Log::Error("DeviceSpecificSettingsStorage '" + GetName() + "' has no quality entries");
        // Nothing counts as kept, so the next CurrentDeviceSpecific call searches again.
        _qualityIndex = -1;
        _hasCurrent = false;
        currentDeviceSpecific = DeviceSpecificInfo{};
        return currentDeviceSpecific;
    }
    const float memory = static_cast<float>(engine::SystemInfo::systemMemorySize());
    // The last tier is the fallback when memory reaches or exceeds every limit.
    int chosen = static_cast<int>(QualityInfos.size()) - 1;
    for (int i = 0; i < static_cast<int>(QualityInfos.size()); ++i) {
        // The first larger limit wins, so limits should ascend. With limits 2000, 4000 and 8000, a
        // device with 4000 gets index 2, since equal is not enough.
        if (QualityInfos[i].MaxSystemMemory > memory) {
            chosen = i;
            break;
        }
    }
    _qualityIndex = chosen;
    currentDeviceSpecific = QualityInfos[chosen];
    _hasCurrent = true;
    return currentDeviceSpecific;
}

QV_REFLECT_TYPE(DeviceSpecificSettingsStorage, engine::ScriptableObject)
    .Field("QualityInfos", &DeviceSpecificSettingsStorage::QualityInfos);

} // namespace qv
