#include "ui/screens/ScreensManager.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace qv {

const engine::TypeRegistration ScreensManager::reflection =
    engine::TypeBuilder<ScreensManager, engine::Behaviour>().Field("guiCamera", &ScreensManager::guiCamera);

} // namespace qv
