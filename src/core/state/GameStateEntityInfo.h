#pragma once
// What a game state entity puts in place while its state is current: camera and rig, fog, sky,
// ambient light and the default spawn roots.

#include <memory>
#include <string>

#include "core/scene/AmbientConfiguration.h"
#include "core/scene/FogConfiguration.h"
#include "core/state/GameStateEntityApplyInfo.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Camera;
class Material;
class Transform;
} // namespace engine

namespace qv {

class CameraController;

class GameStateEntityInfo {
public:
    GameStateEntityApplyInfo ApplyInfo = GameStateEntityApplyInfo::None;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<qv::CameraController> CameraController;
    std::string CameraType;
    engine::Ref<engine::Transform> CameraPoint;
    FogConfiguration Fog;
    std::shared_ptr<engine::Material> SkyboxMaterial;
    AmbientConfiguration Ambient;
    engine::Ref<engine::Transform> SpawnRoot;
    engine::Ref<engine::Transform> UiSpawnRoot;
};

} // namespace qv
