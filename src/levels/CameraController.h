#pragma once
// The game's camera rig: switches between named camera presets and follows a target. Only the
// part the framework drives is here; the levels code completes it.

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace qv {

// One named camera preset.
struct CameraInfo {
    std::string Type;
    engine::AnimationCurve SwitchPositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool UseUnscaledSwitch = false;
};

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
    // The preset last switched to; null before the first switch to a known preset.
    const CameraInfo* CurrentCameraInfo() const;

    // The extra distance the camera backs away along its view line.
    float AdditionalPositionOffset() const { return _additionalOffset; }
    void SetAdditionalPositionOffset(float value) { _additionalOffset = value; }

    std::vector<CameraInfo> cameraInfos;

    // Editor data.
    engine::Ref<engine::Camera> currentCamera;

protected:
    engine::Ref<engine::Transform> _currentTarget;
    std::string _currentCameraType;
    int _currentCameraInfo = -1;
    float _additionalOffset = 0;
};

} // namespace qv
