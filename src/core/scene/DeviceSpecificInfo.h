#pragma once
// One quality tier: which devices it is for (by memory), its quality name, whether such a
// device counts as weak, and the render pipeline it wants.

#include <memory>
#include <string>

// Only declared: the engine's quality-settings header clashes with its build-settings one.
namespace engine {
class RenderPipelineAsset;
}

namespace qv {

class DeviceSpecificInfo {
public:
    std::string QualityName;
    bool ShouldConsiderWeak = false;
    std::shared_ptr<engine::RenderPipelineAsset> PipelineAsset;
    // Megabytes: the tier is for devices with less memory than this.
    float MaxSystemMemory = 0;
};

} // namespace qv
