/*
 * Initialize subscribes ApplyNewState to the state manager, and from then on a state change either
 * hides an active entity during the event or queues a show for the before-late pass. Show and Hide
 * work through the flags in the entity's info and write to the shared GameContainer, which other
 * entities may write too, so the order matters: hides come first, shows later in the frame. The
 * _isActive checks keep a show or hide from repeating.
 */
#pragma once
// A scene component bound to one game state: while that state is current its object is on and
// its camera, fog, sky, ambient light and spawn roots are in place; another state switches it
// off. It becomes active in the before-late pass of the frame its state is entered, and only if
// its state is still current then.

#include "core/singletons/DelayManager.h"
#include "core/state/GameContainer.h"
#include "core/state/GameState.h"
#include "core/state/GameStateEntityInfo.h"
#include "core/state/GameStateManager.h"
#include "core/scene/RendererUtils.h"
#include "core/singletons/Singleton.h"
#include "levels/CameraController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/RenderSettings.h"

namespace qv {

template <typename T> class GameStateEntity : public SingletonComponent<T> {
public:
    bool IsActive() const { return _isActive; }
    const GameStateEntityInfo& GetGameStateEntityInfo() const { return _gameStateEntityInfo; }
    GameState EntityGameState() const { return _gameState; }

    void Initialize() override {
        SingletonComponent<T>::Initialize();
        if (GameStateManager* manager = GameStateManager::Instance()) {
            // Initialize runs again when the start-up makes this object the instance anew.
            manager->OnGameStateChanged.Unsubscribe(engine::Action<GameState>(this, &GameStateEntity::ApplyNewState));
            // Removing the handler first keeps a single subscription; with two, one state change
            // would run ApplyNewState twice.
            manager->OnGameStateChanged.Subscribe(this, &GameStateEntity::ApplyNewState);
        }
        // Calls SwitchActivity and not Hide, since Hide would also clear container references that
        // may belong to another entity.
        SwitchActivity(false, true);
    }

    void OnDestroy() override {
        // Without this check, Instance() could create a manager during teardown just to
        // unsubscribe from it.
        if (!GameStateManager::HasInstance()) return;
        if (GameStateManager* manager = GameStateManager::Instance())
            manager->OnGameStateChanged.Unsubscribe(engine::Action<GameState>(this, &GameStateEntity::ApplyNewState));
    }

    // With _gameState Shop (3), a change to 3 queues a show and a change to 2 hides the active
    // entity. If 2 follows 3 before the pass, _isActive is still false and nothing happens here;
    // the queued check drops the show.
    void ApplyNewState(GameState newState) {
        if (newState == _gameState)
            TryShow();
        else if (_isActive)
            Hide();
    }

    void TryShow() {
        if (_isActive) return;
        engine::Ref<GameStateEntity> self(this);
        // Deferring keeps the result independent of subscriber order: shown directly, a new entity
        // could set its spawn root and then lose it when the old entity's Hide writes null. Of two
        // queued shows, the second finds _isActive set and returns.
        DelayManager::Instance()->ExecuteBeforeLateUpdate([self] {
            GameStateEntity* entity = self.Get();
            if (!entity || entity->_isActive) return;
            // The state may have been left again within the frame.
            GameStateManager* manager = GameStateManager::Instance();
            if (!manager || manager->GetGameState() != entity->_gameState) return;
            entity->Show();
        });
    }

    void TryHide() {
        if (_isActive) Hide();
    }

    virtual void Show() {
        SwitchActivity(true, false);
        const GameStateEntityInfo& info = _gameStateEntityInfo;
        GameContainer* container = GameContainer::Instance();
        // HasCamera gates the whole camera part; without it the four camera flags tested inside
        // are ignored.
        if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::HasCamera)) {
            if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::Camera) && container)
                container->SetMainCamera(info.Camera.Get());
            CameraController* controller = nullptr;
            if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::CameraController)) {
                controller = info.CameraController.Get();
                if (container) container->SetCameraController(controller);
                if (controller) controller->Initialize();
            } else if (container) {
                // A borrowed controller, possibly the level's: it receives the type and target but
                // is neither initialized here nor disposed in Hide.
                controller = container->GetCameraController();
            }
            if (controller && HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::CameraType))
                controller->SetNewCameraInfo(info.CameraType, nullptr, nullptr, false);
            if (controller && HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::CameraTargetPoint))
                controller->SetCurrentTarget(info.CameraPoint.Get());
        }
        if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::Fog)) RendererUtils::Apply(info.Fog, 0.0f);
        if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::SkyboxMaterial))
            engine::RenderSettings::SetSkybox(info.SkyboxMaterial);
        if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::Ambient)) info.Ambient.Apply();
        if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::SpawnRoot) && container)
            container->SetDefaultSpawnObjectsRoot(info.SpawnRoot.Get());
        if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::SpawnUiRoot) && container)
            container->SetDefaultUiSpawnObjectsRoot(info.UiSpawnRoot.Get());
    }

    // Null in the container brings back its fallback to the current level. Fog, sky, ambient light
    // and a borrowed controller's type and target stay as Show left them.
    virtual void Hide() {
        SwitchActivity(false, false);
        const GameStateEntityInfo& info = _gameStateEntityInfo;
        GameContainer* container = GameContainer::Instance();
        if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::HasCamera)) {
            if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::Camera) && container)
                container->SetMainCamera(nullptr);
            if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::CameraController)) {
                if (container) container->SetCameraController(nullptr);
                if (CameraController* controller = info.CameraController.Get()) controller->Dispose();
            }
        }
        if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::SpawnRoot) && container)
            container->SetDefaultSpawnObjectsRoot(nullptr);
        if (HasFlag(info.ApplyInfo, GameStateEntityApplyInfo::SpawnUiRoot) && container)
            container->SetDefaultUiSpawnObjectsRoot(nullptr);
    }

    // An override has to call this version, because _isActive is private and is written only here.
    virtual void SwitchActivity(bool isActive, bool isInitialize) {
        (void)isInitialize;
        _isActive = isActive;
        if (engine::GameObject* stateObject = _stateObject.Get()) stateObject->SetActive(isActive);
    }

    // Editor data.
    engine::Ref<engine::GameObject> _stateObject;
    GameState _gameState = GameState::None;
    GameStateEntityInfo _gameStateEntityInfo;

private:
    bool _isActive = false;
};

} // namespace qv
