/*
 * Ties each text name to one member of GameStateEntityInfo, so code that works from the reflected
 * record can reach the fields by name.
 */
#include "core/state/GameStateEntityInfo.h"

#include "levels/CameraController.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/assets/Material.h"

namespace qv {

// A member added to the class stays out of the record until it gets a Field line here, and
// renaming a member leaves its text name unchanged.
QV_REFLECT_RECORD(GameStateEntityInfo)
    .Field("ApplyInfo", &GameStateEntityInfo::ApplyInfo)
    .Field("Camera", &GameStateEntityInfo::Camera)
    .Field("CameraController", &GameStateEntityInfo::CameraController)
    .Field("CameraType", &GameStateEntityInfo::CameraType)
    .Field("CameraPoint", &GameStateEntityInfo::CameraPoint)
    .Field("Fog", &GameStateEntityInfo::Fog)
    .Field("SkyboxMaterial", &GameStateEntityInfo::SkyboxMaterial)
    .Field("Ambient", &GameStateEntityInfo::Ambient)
    .Field("SpawnRoot", &GameStateEntityInfo::SpawnRoot)
    .Field("UiSpawnRoot", &GameStateEntityInfo::UiSpawnRoot);

} // namespace qv
