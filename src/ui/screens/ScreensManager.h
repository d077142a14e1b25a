#pragma once
// The screens manager: creates screens and popups on first use and shows them. Only what the
// screen parts read is here so far; the screens code completes it.

#include "core/singletons/Singleton.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ScreensManager : public SingletonComponent<ScreensManager> {
public:
    // The camera the UI canvases are drawn with; empty for overlay canvases.
    engine::Camera* GuiCamera() const { return guiCamera.Get(); }

    // Editor data.
    engine::Ref<engine::Camera> guiCamera;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
