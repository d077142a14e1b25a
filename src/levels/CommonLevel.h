#pragma once
// The level component: where a level's spawned objects go, its camera rig and playable centre,
// and its life state with the events the framework listens to. The levels code completes it.

#include <string>

#include "levels/CommonLevelState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Transform;
}

namespace qv {

class CameraController;
class WorldObjectConnectorCore;
template <typename T> class WorldObjectConnectorBase;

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
    // Ends the level once: later calls change nothing.
    void FinishLevel(bool isWin);
    bool IsWin() const { return _isWin; }

    // Disposed state (with its event when new), then OnLevelDisposed, once.
    virtual void Dispose();

    // The level's list of world targets of kind T under a key, or empty: a level that offers
    // screen markers for its objects overrides FindWorldObjectConnector.
    template <typename T> WorldObjectConnectorBase<T>* GetWorldObjectConnector(const std::string& type) const {
        return dynamic_cast<WorldObjectConnectorBase<T>*>(FindWorldObjectConnector(type));
    }
    virtual WorldObjectConnectorCore* FindWorldObjectConnector(const std::string&) const { return nullptr; }

    // Editor data.
    engine::Ref<engine::Transform> _spawnObjectsRoot;
    engine::Ref<engine::Transform> _canvasUiSpawnObjectsRoot;
    engine::Ref<CameraController> _cameraController;

private:
    CommonLevelState _currentState = CommonLevelState::None;
    bool _disposed = false;
    bool _isWin = false;
};

} // namespace qv
