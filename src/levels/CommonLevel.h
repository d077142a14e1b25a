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

class CommonLevelFinishInfo {
public:
    bool IsWin = false;
    std::string FinishType;
};

class CommonLevel : public engine::Behaviour {
public:
    engine::Event<CommonLevelState> OnLevelStateChanged;
    engine::Event<> OnLevelDisposed;
    engine::Event<const CommonLevelFinishInfo&> OnLevelFinished;
    engine::Event<> OnLevelStarted;

    // State Initialized.
    virtual void Initialize();
    // State Started, the start time, OnLevelStarted.
    virtual void StartLevel();
    // Only below Finished: the finish record, state Finished, then OnLevelFinished.
    void FinishLevel(bool isWin);
    bool IsLevelFinished() const { return _currentState == CommonLevelState::Finished; }
    const CommonLevelFinishInfo& FinishInfo() const { return _finishInfo; }
    float Progress() const { return _defaultProgress; }

    engine::Transform* SpawnObjectsRoot() const { return _spawnObjectsRoot.Get(); }
    engine::Transform* CanvasUiSpawnObjectsRoot() const { return _canvasUiSpawnObjectsRoot.Get(); }
    // The transform of the level's camera rig.
    virtual engine::Transform* PlayableGameCenterPoint() const;
    virtual CameraController* GetCameraController() const { return _cameraController.Get(); }

    CommonLevelState CurrentState() const { return _currentState; }
    // Raises OnLevelStateChanged only when the state changes.
    void SetCurrentState(CommonLevelState state);
    // Up to Finished: DisposeImpl.
    void Dispose();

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

protected:
    // State Disposed, OnLevelDisposed, the camera controller disposed.
    virtual void DisposeImpl();

private:
    CommonLevelState _currentState = CommonLevelState::None;
    CommonLevelFinishInfo _finishInfo;
    float _defaultProgress = 0;
};

} // namespace qv
