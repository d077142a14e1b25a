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

void CommonLevel::Initialize() { SetCurrentState(CommonLevelState::Initialized); }

void CommonLevel::StartLevel() {
    SetCurrentState(CommonLevelState::Started);
    OnLevelStarted.Invoke();
}

void CommonLevel::FinishLevel(bool isWin) {
    if (_currentState >= CommonLevelState::Finished) return;
    _finishInfo.IsWin = isWin;
    _defaultProgress = isWin ? 1.f : 0.f;
    SetCurrentState(CommonLevelState::Finished);
    OnLevelFinished.Invoke(_finishInfo);
}

void CommonLevel::Dispose() {
    if (_currentState <= CommonLevelState::Finished) DisposeImpl();
}

void CommonLevel::DisposeImpl() {
    SetCurrentState(CommonLevelState::Disposed);
    OnLevelDisposed.Invoke();
    if (CameraController* controller = GetCameraController()) controller->Dispose();
}

QV_REFLECT_TYPE(CommonLevel, engine::Behaviour)
    .Field("_spawnObjectsRoot", &CommonLevel::_spawnObjectsRoot)
    .Field("_canvasUiSpawnObjectsRoot", &CommonLevel::_canvasUiSpawnObjectsRoot)
    .Field("_cameraController", &CommonLevel::_cameraController);

} // namespace qv
