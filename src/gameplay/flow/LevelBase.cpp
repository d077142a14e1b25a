#include "gameplay/flow/LevelBase.h"

#include "gameplay/locks/LockController.h"
#include "levels/CameraController.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

LockController* LevelBase::GetLockController() const { return _lockController.Get(); }

void LevelBase::SetCameraFollowCrowd(const std::string& cameraType) {
    if (CameraController* camera = GetCameraController()) camera->SetNewCameraInfo(cameraType);
}

void LevelBase::SetActiveCrowd(bool) {}

const engine::TypeRegistration LevelBase::reflection =
    engine::TypeBuilder<LevelBase, CommonLevel>().Field("_lockController", &LevelBase::_lockController);

} // namespace qv
