/*
 * Finds a camera by trying the most specific source first and falling back step by step. Nothing
 * is cached, so each call follows the current level and container.
 */
#include "gameplay/locks/LockCamera.h"

#include "core/state/GameContainer.h"
#include "levels/CameraController.h"
#include "levels/CommonLevelsManager.h"
#include "platform/render/scene/Camera.h"

namespace qv {

engine::Camera* LockCamera::Main() {
    if (GameContainer::HasInstance())
        if (engine::Camera* camera = GameContainer::Instance()->MainCamera()) return camera;
    return engine::Camera::main();
}

engine::Camera* LockCamera::Level() {
    CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
    CameraController* controller = level ? level->GetCameraController() : nullptr;
    // A level without a controller, or a controller without a camera yet, falls through to the
    // main camera.
    if (controller && controller->currentCamera) return controller->currentCamera.Get();
    return Main();
}

} // namespace qv
