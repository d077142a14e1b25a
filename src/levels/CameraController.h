#pragma once
// The game's camera rig: switches between named camera presets and follows a target. Only the
// part the framework drives is here; the levels code completes it.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace qv {

class CameraController : public engine::Behaviour {
public:
    virtual void Initialize() {}
    // Stops a running preset switch and the rig's tweens.
    virtual void Dispose();
    virtual void SetNewCameraInfo(const std::string& type, std::function<void()> switchCallback = nullptr,
                                  std::function<void()> setupCallback = nullptr, bool isForce = false);

    engine::Transform* CurrentTarget() const { return _currentTarget.Get(); }
    // Keeps the rig's current offset to what it follows.
    virtual void SetCurrentTarget(engine::Transform* target);

    const std::string& CurrentCameraType() const { return _currentCameraType; }

    // Editor data.
    engine::Ref<engine::Camera> currentCamera;

protected:
    engine::Ref<engine::Transform> _currentTarget;
    std::string _currentCameraType;
};

} // namespace qv
