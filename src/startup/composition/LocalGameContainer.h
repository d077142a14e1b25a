#pragma once
// The game's container: the camera controller, spawn root and centre point always come from
// the current level, and are empty while no level exists.

#include "core/state/GameContainer.h"

namespace qv {

class LocalGameContainer : public GameContainer {
public:
    qv::CameraController* GetCameraController() const override;
    engine::Transform* DefaultSpawnObjectsRoot() const override;
    engine::Transform* PlayableGameCenterPoint() const override;
};

} // namespace qv
