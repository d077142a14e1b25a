#pragma once
// The level component: where a level's spawned objects go, its camera rig and playable centre,
// and its life state with the events the framework listens to. The levels code completes it.

#include "levels/CommonLevelState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Transform;
}

namespace qv {

class CameraController;

class CommonLevel : public engine::Behaviour {
public:
    engine::Event<CommonLevelState> OnLevelStateChanged;
    engine::Event<> OnLevelDisposed;

    engine::Transform* SpawnObjectsRoot() const { return _spawnObjectsRoot.Get(); }
    engine::Transform* CanvasUiSpawnObjectsRoot() const { return _canvasUiSpawnObjectsRoot.Get(); }
    // The transform of the level's camera rig.
    virtual engine::Transform* PlayableGameCenterPoint() const;
    virtual CameraController* GetCameraController() const { return _cameraController.Get(); }

    CommonLevelState CurrentState() const { return _currentState; }
    // Raises OnLevelStateChanged only when the state changes.
    void SetCurrentState(CommonLevelState state);
    // Disposed state (with its event when new), then OnLevelDisposed, once.
    virtual void Dispose();

    // Editor data.
    engine::Ref<engine::Transform> _spawnObjectsRoot;
    engine::Ref<engine::Transform> _canvasUiSpawnObjectsRoot;
    engine::Ref<CameraController> _cameraController;

private:
    CommonLevelState _currentState = CommonLevelState::None;
    bool _disposed = false;
};

} // namespace qv
