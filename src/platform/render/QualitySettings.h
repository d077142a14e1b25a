#pragma once
// Quality levels by name, the current level, vertical sync and the render pipeline asset.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"

namespace engine {

// A render pipeline the drivers may pick by name; the headless driver only records it.
class RenderPipelineAsset : public Object {
public:
    explicit RenderPipelineAsset(std::string name = "Pipeline") { SetName(std::move(name)); }
};

struct QualitySettingsData {
    std::vector<std::string> names{"Low", "Medium", "High"};
    int level = 2;
    int vSyncCount = 1;
    std::shared_ptr<RenderPipelineAsset> renderPipeline;
    int antiAliasing = 0;
};

class QualitySettings {
public:
    static QualitySettingsData& Data();
    static const std::vector<std::string>& names() { return Data().names; }
    // Keeps the current level inside the new list.
    static void SetNames(std::vector<std::string> names);
    static int GetQualityLevel() { return Data().level; }
    // An index outside the list is logged and ignored.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static int vSyncCount() { return Data().vSyncCount; }
    // Clamped to 0..4 as the platforms allow.
    static void SetVSyncCount(int count);
    // Samples per pixel of the frame: 0 (none), 2, 4 or 8; other counts go to the nearest one
    // below. The driver may offer fewer.
    static int antiAliasing() { return Data().antiAliasing; }
    static void SetAntiAliasing(int samples);
    static std::shared_ptr<RenderPipelineAsset> renderPipeline() { return Data().renderPipeline; }
    static void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> pipeline) {
        Data().renderPipeline = std::move(pipeline);
    }
    // Empty when no pipeline is set (the built-in one).
    static std::string renderPipelineName();
};

} // namespace engine
