#pragma once
// The component at the root of every level template: the level's designer settings, its camera
// rig and spawn roots, a small state machine with events, and its finish record. The game's
// level class derives from it and overrides its hooks.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/state/LevelTypes.h"
#include "levels/CommonLevelState.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
class RectTransform;
} // namespace engine

namespace qv {

class CameraController;
class CommonLevelChildLoader;
class CommonLevelInfo;
class CommonLevelInfoImpl;
class ICommonLevelEntity;
class WorldObjectConnectorCore;
template <typename T> class WorldObjectConnectorBase;

class CommonLevelFinishInfo {
public:
    virtual ~CommonLevelFinishInfo() = default;
    bool IsWin = false;
    std::string FinishType;
};

class CommonLevel : public engine::Behaviour {
public:
    engine::Event<CommonLevelState> OnLevelStateChanged;
    engine::Event<> OnLevelDisposed;
    engine::Event<std::shared_ptr<CommonLevelFinishInfo>> OnLevelFinished;
    engine::Event<> OnLevelStarted;

    // Designer settings.
    const std::string& LevelType() const { return _levelType; }
    const std::string& LevelDifficulty() const { return _levelDifficulty; }
    const std::string& LevelGameMode() const { return _levelGameMode; }
    const std::string& TutorialType() const { return _tutorialType; }
    CommonLevelInfoImpl* LevelInfoImpl() const { return _levelInfoImpl.get(); }
    virtual CameraController* GetCameraController() const { return _cameraController.Get(); }

    // 1 after a win, 0 after a loss (the game's level reports its own progress).
    virtual float Progress() const { return _defaultProgress; }
    virtual engine::Transform* SpawnObjectsRoot() const { return _spawnObjectsRoot.Get(); }
    virtual engine::Transform* CanvasUiSpawnObjectsRoot() const { return _canvasUiSpawnObjectsRoot.Get(); }
    virtual bool IsLevelFinished() const { return _currentState == CommonLevelState::Finished; }
    // The transform of the level's camera rig.
    virtual engine::Transform* PlayableGameCenterPoint() const;
    virtual int LevelIndex() const { return _levelIndex; }
    virtual void SetLevelIndex(int index) { _levelIndex = index; }
    virtual const std::string& Name() const { return _name; }
    virtual void SetLevelName(const std::string& name) { _name = name; }
    CommonLevelInfo* LevelInfo() const { return _levelInfo; }
    void SetLevelInfo(CommonLevelInfo* info) { _levelInfo = info; }

    // The finish record, made through DefaultFinishInfo on first use.
    const std::shared_ptr<CommonLevelFinishInfo>& FinishInfo();
    // Scaled game time since the level started.
    float PlayTime() const;
    float TimeStart() const { return _timeStart; }
    CommonLevelChildLoader* LevelChildLoader() const { return _levelChildLoader.Get(); }
    void SetLevelChildLoader(CommonLevelChildLoader* loader);
    // Whether the level has a tutorial kind; read once and kept for the level's life.
    bool IsTutorial();
    bool IsBossLevel() const { return _isBossLevel; }
    bool IsNormalLevel() const { return _isNormalLevel; }
    bool IsBonusLevel() const { return _isBonusLevel; }

    CommonLevelState CurrentState() const { return _currentState; }
    // Raises OnLevelStateChanged only when the state changes.
    void SetCurrentState(CommonLevelState state);

    virtual void Initialize();
    virtual void StartLevel();
    // Only while not finished yet: a second call does nothing.
    void FinishLevel(bool isWin);
    // Disposed state (with its events) unless already disposed; the level's entities hear of
    // it on every call.
    void Dispose();

    // The level's list of world targets of kind T under a key, or empty: a level that offers
    // screen markers for its objects overrides FindWorldObjectConnector.
    template <typename T> WorldObjectConnectorBase<T>* GetWorldObjectConnector(const std::string& type) const {
        return dynamic_cast<WorldObjectConnectorBase<T>*>(FindWorldObjectConnector(type));
    }
    virtual WorldObjectConnectorCore* FindWorldObjectConnector(const std::string&) const { return nullptr; }

    // Editor data.
    std::string _levelType = LevelTypes::Normal;
    std::string _levelDifficulty = "normal";
    std::string _levelGameMode = "classic";
    std::string _tutorialType = "None";
    std::shared_ptr<CommonLevelInfoImpl> _levelInfoImpl;
    engine::Ref<CameraController> _cameraController;
    engine::Ref<engine::Transform> _spawnObjectsRoot;
    engine::Ref<engine::Transform> _canvasUiSpawnObjectsRoot;
    engine::Ref<CommonLevelChildLoader> _levelChildLoader;

protected:
    virtual std::shared_ptr<CommonLevelFinishInfo> DefaultFinishInfo() const {
        return std::make_shared<CommonLevelFinishInfo>();
    }
    virtual void DisposeImpl();
    virtual void PreFinishImpl(bool isWin);
    virtual void PostFinishImpl(bool isWin);

    float _defaultProgress = 0;
    std::shared_ptr<CommonLevelFinishInfo> _finishInfo;
    float _timeStart = 0;
    // An entity with its component, so one destroyed during play is skipped, never called.
    struct LevelEntity {
        engine::Ref<engine::Component> owner;
        ICommonLevelEntity* entity = nullptr;
    };
    std::vector<LevelEntity> _levelEntities;
    // Calls f on every entity still there, on a copy of the list; stops once the level is gone
    // (an entity's call may destroy it). False when the level went meanwhile.
    template <typename F> bool ForEachEntity(F&& f);

private:
    void CollectLevelEntities();

    CommonLevelState _currentState = CommonLevelState::None;
    std::optional<bool> _isTutorial;
    bool _isBossLevel = false;
    bool _isNormalLevel = false;
    bool _isBonusLevel = false;
    int _levelIndex = 0;
    std::string _name;
    CommonLevelInfo* _levelInfo = nullptr;
};

} // namespace qv
