#pragma once
// Finds the camera a ProjectCameraType names.

#include "levels/ProjectCameraType.h"

namespace engine {
class Camera;
}

namespace qv {

class CameraUtils {
public:
    // Gui: the screens manager's UI camera; anything else: the game container's main camera.
    // Empty when that service or camera is missing.
    static engine::Camera* GetCamera(ProjectCameraType type);
};

} // namespace qv
