#pragma once
// The scene's baked light maps: a list of colour maps with optional direction and shadow-mask
// maps, indexed by each renderer's lightmapIndex.

#include <memory>
#include <vector>

namespace engine {

class Texture2D;

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;
    std::shared_ptr<Texture2D> shadowMask;
};

struct LightmapSettingsData {
    std::vector<LightmapData> lightmaps;
    LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
};

class LightmapSettings {
public:
    static LightmapSettingsData& Data();
    static const std::vector<LightmapData>& lightmaps() { return Data().lightmaps; }
    static void SetLightmaps(std::vector<LightmapData> maps) { Data().lightmaps = std::move(maps); }
    static LightmapsMode lightmapsMode() { return Data().lightmapsMode; }
    static void SetLightmapsMode(LightmapsMode mode) { Data().lightmapsMode = mode; }
};

} // namespace engine
