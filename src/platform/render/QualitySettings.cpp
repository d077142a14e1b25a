/*
 * Static access to the one settings record held by the RenderServer; the setters with a limited
 * range bring a value into it or refuse it before storing.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/engine/basics/Log.h"
#include "platform/render/RenderServer.h"

namespace engine {

QualitySettingsData& QualitySettings::Data() { return RenderServer::Get().qualitySettings; }

void QualitySettings::SetNames(std::vector<std::string> names) {
    QualitySettingsData& d = Data();
    d.names = std::move(names);
    // The empty list is handled apart because clamp needs a valid range, and size - 1 would be -1.
    // Level 2 with two names left becomes 1.
    d.level = d.names.empty() ? 0 : std::clamp(d.level, 0, static_cast<int>(d.names.size()) - 1);
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    QualitySettingsData& d = Data();
    if (index < 0 || index >= static_cast<int>(d.names.size())) {
        Log::Warning("QualitySettings: no quality level " + std::to_string(index) + " (there are " +
                     std::to_string(d.names.size()) + ")");
        return;
    }
    d.level = index;
}

void QualitySettings::SetVSyncCount(int count) { Data().vSyncCount = std::clamp(count, 0, 4); }

void QualitySettings::SetAntiAliasing(int samples) {
    // Tested from the highest count down, so the first match is the nearest one below: 7 gives 4,
    // while 1 and negative counts give 0.
    Data().antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

std::string QualitySettings::renderPipelineName() {
    const auto& pipeline = Data().renderPipeline;
    return pipeline ? pipeline->GetName() : std::string();
}

} // namespace engine
