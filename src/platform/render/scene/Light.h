#pragma once
// A light source: kind, colour, intensity, reach and shadows, and how it was baked into the
// light maps (templates with baked lighting restore this when instantiated).

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/render/RenderResources.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class LightmapBakeType { Realtime = 4, Baked = 2, Mixed = 1 };
enum class MixedLightingMode { IndirectOnly = 0, Shadowmask = 2, Subtractive = 1 };

struct LightBakingOutput {
    bool isBaked = false;
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    MixedLightingMode mixedLightingMode = MixedLightingMode::IndirectOnly;
    int probeOcclusionLightIndex = -1;
    int occlusionMaskChannel = -1;
};

class Light : public Behaviour {
public:
    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;
    float spotAngle = 30.f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.f;
    int cullingMask = -1;
    LightBakingOutput bakingOutput;

    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& ActiveLights();
    RenderHandle handle() const { return _handle.get(); }

private:
    RenderResourceId _handle{RenderResourceKind::Light, this};
};

} // namespace engine
