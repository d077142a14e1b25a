// The game's composition root: its initialize entity, state manager and container.
#include "audio/AudioSystemUnit.h"
#include "audio/MusicAudioSystem.h"
#include "core/singletons/DelayManager.h"
#include "economy/offers/OfflineRewardManager.h"
#include "economy/shop/state/ShopGameStateEntity.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/MenuScreen.h"
#include "gameplay/screens/ReviveScreen.h"
#include "levels/CommonLevelsManager.h"
#include <chrono>
#include <cstdio>

#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "startup/GameManager.h"
#include "startup/composition/LocalGameContainer.h"
#include "startup/composition/LocalGameInitializeEntity.h"
#include "startup/composition/LocalGameStateManager.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {
// Taken while the program starts, before main runs.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// Never creates the level manager: a read while none exists is simply no level.
CommonLevel* CurrentLevel() {
    if (!CommonLevelsManager::HasInstance()) return nullptr;
    CommonLevelsManager* manager = CommonLevelsManager::Instance();
    return manager ? manager->CurrentLevel() : nullptr;
}

void SetUiInput(bool isActive) {
    if (ScreensManager* screens = ScreensManager::Instance()) screens->SetActiveEventSystem(isActive);
}
} // namespace

// --- container ---

qv::CameraController* LocalGameContainer::GetCameraController() const {
    CommonLevel* level = CurrentLevel();
    return level ? level->GetCameraController() : nullptr;
}

engine::Transform* LocalGameContainer::DefaultSpawnObjectsRoot() const {
    CommonLevel* level = CurrentLevel();
    return level ? level->SpawnObjectsRoot() : nullptr;
}

engine::Transform* LocalGameContainer::PlayableGameCenterPoint() const {
    CommonLevel* level = CurrentLevel();
    return level ? level->PlayableGameCenterPoint() : nullptr;
}

// --- state manager ---

void LocalGameStateManager::Initialize() {
    GameStateManager::Initialize();
    RegisterState(GameState::Menu, {GameState::Game, GameState::Menu, GameState::None, GameState::Shop}, [] {
        if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowScreen<MenuScreen>();
    });
}

} // namespace qv

namespace qv::GameLoading {

engine::Task<void> LocalGameInitializeEntity::Load() {
    SetUiInput(false);
    if (GameManager* manager = GameManager::Instance()) {
        const auto music = _levelMusic;
        manager->OnLoadedEvent.Subscribe([music] {
            if (!music) return;
            if (MusicAudioSystem* system = MusicAudioSystem::Instance()) system->Play(music);
        });
    }
    // The game's level manager builds the first level and then puts the game into Menu.
    if (CommonLevelsManager* levels = CommonLevelsManager::Instance()) {
        try {
            co_await levels->CreateLevelAsync();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("GameLoading: building the first level failed: ") + error.what());
        }
    }
    if (!CurrentLevel()) engine::Log::Error("GameLoading: the first level was not created");
    if (ScreensManager* screens = ScreensManager::Instance()) {
        screens->GetScreen<ReviveScreen>();
        screens->GetScreen<FinishWinScreen>();
        screens->GetScreen<FinishLoseScreen>();
        screens->GetScreen<GameScreen>();
    }
    // The offline reward counts the time away from now on; the game scene stands.
    OfflineRewardManager::Instance();
    // The shop's state (its preview stage) listens for the Shop state from now on.
    ShopGameStateEntity::Instance();
    // The cold-start figure: from the start of the process to the Menu state.
    if (GameStateManager::Instance() && GameStateManager::Instance()->GetGameState() == GameState::Menu) {
        const double wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
        char text[160];
        std::snprintf(text, sizeof text, "GameLoading: Menu reached at frame %d, %.3f s game time, %.1f ms wall time after start",
                      engine::Time::frameCount(), engine::Time::realtimeSinceStartupAsDouble(), wallMs);
        engine::Log::Info(text);
    }
    co_await GameInitializeEntityBase::Load();
    DelayManager::Instance()->ExecuteInOneFrame([] { SetUiInput(true); });
}

QV_REFLECT_TYPE(LocalGameInitializeEntity, GameInitializeEntityBase).Field("_levelMusic", &LocalGameInitializeEntity::_levelMusic);

} // namespace qv::GameLoading

namespace qv {
QV_REFLECT_TYPE(LocalGameStateManager, GameStateManager);
QV_REFLECT_TYPE(LocalGameContainer, GameContainer);
} // namespace qv
