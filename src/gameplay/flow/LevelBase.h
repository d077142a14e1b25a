#pragma once
// The game's level: its crowd, lock controller and camera hand-over. Only what the lock
// minigames call is here yet; the level flow completes it.

#include <string>

#include "levels/CommonLevel.h"
#include "platform/engine/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class LockController;

class LevelBase : public CommonLevel {
public:
    LockController* GetLockController() const;

    // Switches the level camera to the preset and makes the crowd's lead point its target.
    void SetCameraFollowCrowd(const std::string& cameraType);
    // Switches the steering input of the crowd's lead point on or off.
    void SetActiveCrowd(bool isActive);

    // The lose kind recorded by the alarm and the locks.
    std::string FinishType;

    // Editor data.
    engine::Ref<LockController> _lockController;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
