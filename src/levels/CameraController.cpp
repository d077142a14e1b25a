#include "levels/CameraController.h"

#include "platform/engine/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace qv {

void CameraController::Dispose() { engine::Tweens::Kill(transform()); }

void CameraController::SetNewCameraInfo(const std::string& type, std::function<void()> switchCallback,
                                        std::function<void()> setupCallback, bool isForce) {
    (void)isForce;
    _currentCameraType = type;
    for (size_t i = 0; i < cameraInfos.size(); ++i)
        if (cameraInfos[i].Type == type) {
            _currentCameraInfo = static_cast<int>(i);
            break;
        }
    if (setupCallback) setupCallback();
    if (switchCallback) switchCallback();
}

const CameraInfo* CameraController::CurrentCameraInfo() const {
    if (_currentCameraInfo < 0 || _currentCameraInfo >= static_cast<int>(cameraInfos.size())) return nullptr;
    return &cameraInfos[static_cast<size_t>(_currentCameraInfo)];
}

void CameraController::SetCurrentTarget(engine::Transform* target) { _currentTarget = target; }

QV_REFLECT_TYPE(CameraController, engine::Behaviour).Field("currentCamera", &CameraController::currentCamera);

} // namespace qv
