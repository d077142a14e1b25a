/*
 * Picks one of two singletons by camera type and asks it for its camera; a null singleton is
 * passed on as a null camera.
 */
#include "levels/CameraUtils.h"

#include "core/state/GameContainer.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

engine::Camera* CameraUtils::GetCamera(ProjectCameraType type) {
    if (type == ProjectCameraType::Gui) {
        ScreensManager* screens = ScreensManager::Instance();
        return screens ? screens->GuiCamera() : nullptr;
    }
    GameContainer* container = GameContainer::Instance();
    return container ? container->MainCamera() : nullptr;
}

} // namespace qv
