#pragma once
// The shared scene references of the game: main camera, camera rig, default parents of spawned
// world and UI objects, the playable centre, the texts and device-specific settings. Whatever is
// not set here falls back to the current level of the levels manager.

#include <memory>

#include "core/scene/MultiPlatformDeviceSpecificSettingsStorage.h"
#include "core/singletons/Singleton.h"
#include "core/text/TextsSettings.h"
#include "levels/CurrentLevelAnalyticsInfo.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace qv {

class CameraController;

class GameContainer : public SingletonComponentResource<GameContainer> {
public:
    void Initialize() override;

    virtual engine::Camera* MainCamera() const;
    virtual void SetMainCamera(engine::Camera* camera);
    virtual engine::Transform* DefaultSpawnObjectsRoot() const;
    virtual void SetDefaultSpawnObjectsRoot(engine::Transform* root);
    virtual engine::Transform* DefaultUiSpawnObjectsRoot() const;
    virtual void SetDefaultUiSpawnObjectsRoot(engine::Transform* root);
    virtual engine::Transform* PlayableGameCenterPoint() const;
    virtual qv::CameraController* GetCameraController() const;
    virtual void SetCameraController(qv::CameraController* controller);
    virtual CurrentLevelAnalyticsInfo GetCurrentLevelAnalyticsInfo() const;

    TextsSettings* GetTextsSettings() const { return _textsSettings.get(); }
    bool ShouldChangeFixedDeltaTimeInTimeManager() const { return _shouldChangeFixedDeltaTimeInTimeManager; }
    DeviceSpecificSettingsStorage* DeviceSpecificSettings() const { return _deviceSpecificSettings.Value().get(); }
    bool GetIsWeakDevice() const { return IsWeakDevice; }
    void SetIsWeakDevice(bool value) { IsWeakDevice = value; }

    // Editor data (set in the template).
    std::shared_ptr<TextsSettings> _textsSettings;
    MultiPlatformDeviceSpecificSettingsStorage _deviceSpecificSettings;
    bool _shouldChangeFixedDeltaTimeInTimeManager = true;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<qv::CameraController> _cameraController;
    engine::Ref<engine::Transform> _defaultSpawnObjectsRoot;
    engine::Ref<engine::Transform> _defaultUiSpawnObjectsRoot;
    bool IsWeakDevice = false;
};

} // namespace qv
