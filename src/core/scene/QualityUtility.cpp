/*
 * Turns the tier picked by a settings storage into engine calls: one overload resolves the tier
 * and its index, the other sets the level and pipeline.
 */
#include "core/scene/QualityUtility.h"

#include "core/scene/DeviceSpecificSettingsStorage.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/QualitySettings.h"

namespace qv {

void QualityUtility::ApplyQuality(DeviceSpecificSettingsStorage* storage) {
    if (!storage) {
        engine::Log::Error("QualityUtility: no device-specific settings to apply");
        return;
    }
    const DeviceSpecificInfo& info = storage->CurrentDeviceSpecific();
    // Leaves before info is used, so the engine keeps its present quality.
    if (storage->QualityIndex() < 0) return; // an empty storage, already reported
    ApplyQuality(info, storage->QualityIndex());
}

void QualityUtility::ApplyQuality(const DeviceSpecificInfo& info, int index) {
    engine::QualitySettings::SetQualityLevel(index, /*applyExpensiveChanges=*/true);
    // A tier without a pipeline leaves whichever one is in force after the level change.
    if (info.PipelineAsset) engine::QualitySettings::SetRenderPipeline(info.PipelineAsset);
}

} // namespace qv
