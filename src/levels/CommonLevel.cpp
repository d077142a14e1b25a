#include "levels/CommonLevel.h"

#include "levels/CameraController.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::Transform* CommonLevel::PlayableGameCenterPoint() const {
    CameraController* controller = GetCameraController();
    return controller ? controller->transform() : nullptr;
}

void CommonLevel::SetCurrentState(CommonLevelState state) {
    if (state == _currentState) return;
    _currentState = state;
    OnLevelStateChanged.Invoke(state);
}

void CommonLevel::FinishLevel(bool isWin) {
    if (_currentState >= CommonLevelState::Finished) return;
    _isWin = isWin;
    SetCurrentState(CommonLevelState::Finished);
}

void CommonLevel::Dispose() {
    if (_disposed) return;
    _disposed = true;
    SetCurrentState(CommonLevelState::Disposed);
    OnLevelDisposed.Invoke();
}

QV_REFLECT_TYPE(CommonLevel, engine::Behaviour)
    .Field("_spawnObjectsRoot", &CommonLevel::_spawnObjectsRoot)
    .Field("_canvasUiSpawnObjectsRoot", &CommonLevel::_canvasUiSpawnObjectsRoot)
    .Field("_cameraController", &CommonLevel::_cameraController);

} // namespace qv
