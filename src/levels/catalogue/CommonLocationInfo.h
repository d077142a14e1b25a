#pragma once
// One location of the catalogue: its look (sky, ambient light, fog, camera background), its
// analytics id and its levels in play order.

#include <memory>
#include <string>
#include <vector>

#include "core/scene/FogConfiguration.h"
#include "levels/catalogue/CommonLevelInfo.h"
#include "platform/engine/basics/Math.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/assets/Sprite.h"

namespace engine {
class Material;
} // namespace engine

namespace qv {

// Extension slot of a location; the game puts nothing there.
class CommonLocationInfoImpl {
public:
    virtual ~CommonLocationInfoImpl() = default;
};

class CommonLocationInfo {
public:
    std::string LocationName;
    std::string AnalyticsId;
    std::shared_ptr<engine::Sprite> LocationSprite;
    engine::AmbientMode AmbientMode = engine::AmbientMode::Flat;
    std::shared_ptr<CommonLocationInfoImpl> LocationImpl;
    engine::Color EnvironmentColor;
    engine::Color EquatorColor;
    engine::Color GroundColor;
    float AmbientIntensity = 1;
    std::shared_ptr<engine::Material> SkyboxMaterial;
    qv::FogConfiguration FogConfiguration;
    std::vector<CommonLevelInfo> LevelInfos;
    engine::Color CameraColor;

    int LevelsCount() const { return static_cast<int>(LevelInfos.size()); }
    // The level at the saved level index; empty when the location has no levels.
    CommonLevelInfo* CurrentLevel();
    // The level at |index| modulo the level count; empty when the location has no levels.
    CommonLevelInfo* LevelByIndex(int index);
    // AnalyticsId and the completed-location count + 1: "forest_3".
    std::string EventId() const;
    void LocationStart() const;
    void LocationFinished() const;
    void Refresh(int& number, bool isForce);
};

} // namespace qv
