/*
 * The camera, controller and spawn-root getters answer from a stored reference first and ask the
 * current level only when it is empty, on each call, so a level change is followed without any
 * caching here. The setters write the stored reference, and passing null brings the fallback back.
 * Initialize takes the weak-device flag from the settings and hands the text cache and the
 * positional sounds callbacks that read the container later.
 */
#include "core/state/GameContainer.h"

#include "audio/Sound3dSfxSource.h"
#include "core/content/ConfigCacheManager.h"

#include "levels/CameraController.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"

namespace qv {

namespace {
// The level the fallbacks follow; empty also when no levels manager could be made.
CommonLevel* CurrentLevel() {
    CommonLevelsManager* manager = CommonLevelsManager::Instance();
    return manager ? manager->CurrentLevel() : nullptr;
}
} // namespace

void GameContainer::Initialize() {
    SingletonComponentResource::Initialize();
    // Without a settings storage the flag keeps the value it got from the template.
    if (DeviceSpecificSettingsStorage* settings = DeviceSpecificSettings())
        IsWeakDevice = settings->CurrentDeviceSpecific().ShouldConsiderWeak;
    // The callbacks outlive this call and may run after the container is destroyed, so they
    // capture a Ref and test it each time instead of capturing this.
    engine::Ref<GameContainer> self(this);
    // The shared UI text terms come from the container's template.
    ConfigCacheManager::SetTextsSettingsSource([self]() -> std::shared_ptr<TextsSettings> {
        return self ? self->_textsSettings : nullptr;
    });
    // Positional sound effects are heard relative to the playable centre of the level.
    Sound3dSfxSource::SetCenterPointProvider([self]() -> std::optional<engine::Vector3> {
        if (!self) return std::nullopt;
        engine::Transform* point = self->PlayableGameCenterPoint();
        // A missing centre is reported as nullopt, which stays distinct from a centre at the
        // origin.
        if (!point) return std::nullopt;
        return point->position();
    });
}

engine::Camera* GameContainer::MainCamera() const {
    if (engine::Camera* stored = _mainCamera.Get()) return stored;
    // A stored controller hides the level's here too: if its current camera is empty the result is
    // null, and the level is not asked.
    CameraController* controller = GetCameraController();
    return controller ? controller->currentCamera.Get() : nullptr;
}

void GameContainer::SetMainCamera(engine::Camera* camera) { _mainCamera = camera; }

engine::Transform* GameContainer::DefaultSpawnObjectsRoot() const {
    if (engine::Transform* stored = _defaultSpawnObjectsRoot.Get()) return stored;
    CommonLevel* level = CurrentLevel();
    return level ? level->SpawnObjectsRoot() : nullptr;
}

void GameContainer::SetDefaultSpawnObjectsRoot(engine::Transform* root) { _defaultSpawnObjectsRoot = root; }

engine::Transform* GameContainer::DefaultUiSpawnObjectsRoot() const {
    if (engine::Transform* stored = _defaultUiSpawnObjectsRoot.Get()) return stored;
    CommonLevel* level = CurrentLevel();
    return level ? level->CanvasUiSpawnObjectsRoot() : nullptr;
}

void GameContainer::SetDefaultUiSpawnObjectsRoot(engine::Transform* root) { _defaultUiSpawnObjectsRoot = root; }

// Has no stored reference to prefer, so without a current level the result is null.
engine::Transform* GameContainer::PlayableGameCenterPoint() const {
    CommonLevel* level = CurrentLevel();
    return level ? level->PlayableGameCenterPoint() : nullptr;
}

CameraController* GameContainer::GetCameraController() const {
    if (CameraController* stored = _cameraController.Get()) return stored;
    CommonLevel* level = CurrentLevel();
    return level ? level->GetCameraController() : nullptr;
}

void GameContainer::SetCameraController(CameraController* controller) { _cameraController = controller; }

CurrentLevelAnalyticsInfo GameContainer::GetCurrentLevelAnalyticsInfo() const {
    CommonLevelsManager* manager = CommonLevelsManager::Instance();
    // With no manager or no current level, the static last-level info answers instead of the
    // manager.
    if (!manager || !manager->CurrentLevel()) return CommonStatisticsManagerData::LastLevelAnalyticsInfo;
    return manager->CurrentLevelAnalytics();
}

// IsWeakDevice is reflected as well, but Initialize overwrites it whenever a settings storage
// exists.
QV_REFLECT_TYPE(GameContainer, engine::Behaviour)
    .Field("_textsSettings", &GameContainer::_textsSettings)
    .Field("_deviceSpecificSettings", &GameContainer::_deviceSpecificSettings)
    .Field("_shouldChangeFixedDeltaTimeInTimeManager", &GameContainer::_shouldChangeFixedDeltaTimeInTimeManager)
    .Field("_mainCamera", &GameContainer::_mainCamera)
    .Field("_cameraController", &GameContainer::_cameraController)
    .Field("_defaultSpawnObjectsRoot", &GameContainer::_defaultSpawnObjectsRoot)
    .Field("_defaultUiSpawnObjectsRoot", &GameContainer::_defaultUiSpawnObjectsRoot)
    .Field("IsWeakDevice", &GameContainer::IsWeakDevice);

} // namespace qv
