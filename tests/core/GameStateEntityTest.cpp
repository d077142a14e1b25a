/*
 * Checks how objects tied to a game state are shown and hidden, and what the game container
 * answers while that happens. Entering a state queues the show for the pass before the late
 * update, while leaving it hides at once. A shown entity can put its own camera, camera
 * controller, fog and spawn root in place, chosen by flags; hiding takes the references back, and
 * the container then falls back to the current level. The last tests cover that fallback, pooled
 * objects and the settings on the container's template.
 */
#include <gtest/gtest.h>

#include "CoreContentFixture.h"
#include "core/state/GameContainer.h"
#include "core/state/GameStateEntity.h"
#include "core/pools/PoolUtils.h"
#include "core/time/TimeManager.h"
#include "levels/CameraController.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/assets/Content.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/SystemInfo.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class MenuEntity : public GameStateEntity<MenuEntity> {};

// Initialize only counts and skips the base work, whereas Dispose counts and still runs the base
// cleanup.
class SpyRig : public CameraController {
public:
    int initializes = 0, disposes = 0;
    void Initialize() override { ++initializes; }
    void Dispose() override {
        ++disposes;
        CameraController::Dispose();
    }
};

class GameStateScene : public coretest::CoreContentFixture {
protected:
    void SetUp() override {
        CoreContentFixture::SetUp();
        states = GameStateManager::Instance();
        ASSERT_NE(states, nullptr);
    }
    void TearDown() override {
        // A static record and an overridden memory size would otherwise carry over into later
        // tests.
        CommonStatisticsManagerData::LastLevelAnalyticsInfo = {};
        engine::SystemInfo::ResetToHost();
        CoreContentFixture::TearDown();
    }
    MenuEntity* MakeEntity(GameStateEntityApplyInfo apply = GameStateEntityApplyInfo::None) {
        auto* go = engine::GameObject::Create("MenuEntity");
        auto* entity = go->AddComponent<MenuEntity>();
        entity->_gameState = GameState::Menu;
        entity->_gameStateEntityInfo.ApplyInfo = apply;
        stateObject = engine::GameObject::Create("MenuObjects");
        entity->_stateObject = stateObject;
        // Comes last, because the state and the state object have to be set before the entity is
        // initialized. The object is hidden from then on.
        entity->CreateInitializeEntity();
        return entity;
    }
    // A level with a camera rig whose camera is the level's.
    CommonLevel* MakeLevel() {
        auto* levelGo = engine::GameObject::Create("Level");
        auto* level = levelGo->AddComponent<CommonLevel>();
        auto* rigGo = engine::GameObject::Create("Rig");
        levelCamera = rigGo->AddComponent<engine::Camera>();
        auto* rig = rigGo->AddComponent<CameraController>();
        // The level offers its camera through its controller, so this link is what makes
        // levelCamera the container's fallback.
        rig->currentCamera = levelCamera;
        level->_cameraController = rig;
        level->_spawnObjectsRoot = engine::GameObject::Create("LevelSpawn")->transform();
        // Made current only after its controller and spawn root are filled in, so nobody sees a
        // half-built level.
        CommonLevelsManager::Instance()->SetCurrentLevel(level);
        return level;
    }

    GameStateManager* states = nullptr;
    engine::GameObject* stateObject = nullptr;
    engine::Camera* levelCamera = nullptr;
};

TEST_F(GameStateScene, EntityShowsInTheBeforeLatePassOfTheFrameItsStateIsEntered) {
    MenuEntity* entity = MakeEntity();
    EXPECT_FALSE(entity->IsActive());
    EXPECT_FALSE(stateObject->activeSelf()) << "starts hidden";

    states->SetGameState(GameState::Menu);
    EXPECT_FALSE(entity->IsActive()) << "queued, not shown during the change";
    // The show waits as one entry in the delay manager's late queue, and the next frame runs it.
    EXPECT_EQ(DelayManager::Instance()->LateQueueCount(), 1);
    Frames(1);
    EXPECT_TRUE(entity->IsActive());
    EXPECT_TRUE(stateObject->activeSelf());

    states->SetGameState(GameState::Game);
    EXPECT_FALSE(entity->IsActive()) << "hidden at once, during the change";
    EXPECT_FALSE(stateObject->activeSelf());
}

TEST_F(GameStateScene, StateLeftBeforeTheQueuedShowRunsKeepsTheEntityHidden) {
    MenuEntity* entity = MakeEntity();
    states->SetGameState(GameState::Menu);
    // Both changes happen within one frame, so the show queued by the first is overtaken. It must
    // not put the entity on screen for a state that has already been left.
    states->SetGameState(GameState::Game);
    Frames(1);
    EXPECT_FALSE(entity->IsActive());
    EXPECT_FALSE(stateObject->activeSelf());
}

TEST_F(GameStateScene, EntityOfTheCurrentStateWaitsForItsStateToBeEnteredAgain) {
    states->SetGameState(GameState::Menu);
    // Created while its state is already the current one. Only entering a state shows an entity,
    // so two frames pass without effect until the state is left and entered again.
    MenuEntity* entity = MakeEntity();
    Frames(2);
    EXPECT_FALSE(entity->IsActive());
    states->SetGameState(GameState::Game);
    states->SetGameState(GameState::Menu);
    Frames(1);
    EXPECT_TRUE(entity->IsActive());
}

TEST_F(GameStateScene, CameraFlagsWithoutHasCameraChangeNoCamera) {
    MakeLevel();
    // The camera flags count only together with HasCamera. Both references are filled in below, so
    // it is the missing flag, not a null, that keeps the level's camera in place.
    MenuEntity* entity = MakeEntity(GameStateEntityApplyInfo::Camera | GameStateEntityApplyInfo::CameraController);
    auto* stateCamera = engine::GameObject::Create("MenuCamera")->AddComponent<engine::Camera>();
    auto* rig = engine::GameObject::Create("MenuRig")->AddComponent<SpyRig>();
    entity->_gameStateEntityInfo.Camera = stateCamera;
    entity->_gameStateEntityInfo.CameraController = rig;
    states->SetGameState(GameState::Menu);
    Frames(1);
    ASSERT_TRUE(entity->IsActive());
    EXPECT_EQ(GameContainer::Instance()->MainCamera(), levelCamera);
    EXPECT_EQ(rig->initializes, 0);
}

TEST_F(GameStateScene, ShowPutsItsSettingsInPlaceAndHideTakesTheReferencesBack) {
    MakeLevel();
    using A = GameStateEntityApplyInfo;
    MenuEntity* entity = MakeEntity(A::HasCamera | A::Camera | A::CameraController | A::CameraType |
                                    A::CameraTargetPoint | A::Fog | A::SpawnRoot);
    // Taken by reference and filled after the entity was initialized. That works because the
    // settings are read when the entity is shown, so they must be complete before the state is
    // entered.
    auto& info = entity->_gameStateEntityInfo;
    auto* stateCamera = engine::GameObject::Create("MenuCamera")->AddComponent<engine::Camera>();
    auto* rig = engine::GameObject::Create("MenuRig")->AddComponent<SpyRig>();
    CameraInfo menuPreset;
    // The type named in the entity's settings is matched against the controller's presets, so one
    // of that name has to exist for the controller to switch to it.
    menuPreset.Type = "Menu";
    rig->cameraInfos.push_back(menuPreset);
    auto* point = engine::GameObject::Create("Point")->transform();
    auto* spawn = engine::GameObject::Create("MenuSpawn")->transform();
    info.Camera = stateCamera;
    info.CameraController = rig;
    info.CameraType = "Menu";
    info.CameraPoint = point;
    info.Fog.IsFog = true;
    info.Fog.Density = 0.25f;
    info.SpawnRoot = spawn;

    GameContainer* container = GameContainer::Instance();
    ASSERT_NE(container, nullptr);
    states->SetGameState(GameState::Menu);
    Frames(1);
    EXPECT_EQ(container->MainCamera(), stateCamera);
    EXPECT_EQ(container->GetCameraController(), rig);
    // Putting the controller in place also initializes it, once, and hiding the entity disposes of
    // it once in turn.
    EXPECT_EQ(rig->initializes, 1);
    EXPECT_EQ(rig->CurrentCameraType(), "Menu");
    EXPECT_EQ(rig->CurrentTarget(), point);
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), 0.25f);
    EXPECT_EQ(container->DefaultSpawnObjectsRoot(), spawn);

    states->SetGameState(GameState::Game);
    EXPECT_EQ(rig->disposes, 1);
    EXPECT_EQ(container->MainCamera(), levelCamera) << "the level's camera again";
    EXPECT_NE(container->GetCameraController(), rig);
    // With the entity's root taken back, the container answers with the root of the current level.
    EXPECT_EQ(container->DefaultSpawnObjectsRoot()->gameObject()->GetName(), "LevelSpawn");
    // No earlier fog is kept to go back to, so a state that needs other fog has to set its own.
    EXPECT_TRUE(engine::RenderSettings::fog()) << "fog is not restored";
}

TEST_F(GameStateScene, ContainerFallsBackToTheCurrentLevel) {
    GameContainer* container = GameContainer::Instance();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->MainCamera(), nullptr) << "no level, no fallback";
    EXPECT_EQ(container->DefaultSpawnObjectsRoot(), nullptr);
    EXPECT_EQ(container->PlayableGameCenterPoint(), nullptr);

    CommonStatisticsManagerData::LastLevelAnalyticsInfo.LevelNumber = 7;
    // Without a level the container answers with the static record. Once a level is current its
    // own record wins, 8 over 7.
    EXPECT_EQ(container->GetCurrentLevelAnalyticsInfo().LevelNumber, 7) << "the last saved record";

    CommonLevel* level = MakeLevel();
    CurrentLevelAnalyticsInfo current;
    current.LevelNumber = 8;
    CommonLevelsManager::Instance()->SetCurrentLevelAnalytics(current);
    EXPECT_EQ(container->GetCurrentLevelAnalyticsInfo().LevelNumber, 8);
    EXPECT_EQ(container->MainCamera(), levelCamera);
    // Nothing sets a centre point here, so the transform of the main camera stands in for it.
    EXPECT_EQ(container->PlayableGameCenterPoint(), levelCamera->transform());

    auto* stored = engine::GameObject::Create("Stored")->AddComponent<engine::Camera>();
    container->SetMainCamera(stored);
    // A camera that was set explicitly goes before the level's camera.
    EXPECT_EQ(container->MainCamera(), stored);
    engine::Destroy(stored->gameObject());
    // Checked without running a frame in between, so the stored camera must stop counting as soon
    // as it is destroyed.
    EXPECT_EQ(container->MainCamera(), levelCamera) << "a destroyed camera counts as unset";

    engine::Destroy(level->gameObject());
    // The level's camera sits on a separate object that still exists. The fallback ends all the
    // same, because it goes through the level.
    EXPECT_EQ(container->MainCamera(), nullptr);
    EXPECT_EQ(container->GetCurrentLevelAnalyticsInfo().LevelNumber, 7) << "between levels, the saved record";
}

TEST_F(GameStateScene, PooledObjectsSpawnUnderTheRootTheContainerGivesAtEachCall) {
    // The controller serves only as a component type to pool; nothing of its camera work is used.
    auto* source = engine::GameObject::Create("Crate")->AddComponent<CameraController>();
    EXPECT_EQ(PoolUtils::GetFromPool(source)->transform()->parent(), nullptr) << "no level: the scene root";
    MakeLevel();
    // Same source as before, but now under the level's root. The root is asked for at each call
    // and not remembered from the first one.
    CameraController* crate = PoolUtils::GetFromPool(source);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform()->parent(), GameContainer::Instance()->DefaultSpawnObjectsRoot());
    EXPECT_EQ(crate->transform()->parent()->gameObject()->GetName(), "LevelSpawn");
}

TEST_F(GameStateScene, ContainerTemplateCarriesItsSettings) {
    // Replaces the host's memory size with a value in the tier that the template marks as weak, so
    // the result does not depend on the machine running the test.
    engine::SystemInfo::SetSystemMemorySize(1024);
    GameContainer* container = GameContainer::Instance();
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->GetTextsSettings(), nullptr);
    // Comes from the template, while the format checked next is not listed there and keeps the
    // default of the class.
    EXPECT_EQ(container->GetTextsSettings()->PlayerDefaultName, "Hero");
    EXPECT_EQ(container->GetTextsSettings()->LevelFormat, "Level {0}") << "unlisted fields keep their defaults";
    ASSERT_NE(container->DeviceSpecificSettings(), nullptr);
    EXPECT_TRUE(container->GetIsWeakDevice()) << "the low-memory tier counts as weak";
    EXPECT_FALSE(container->ShouldChangeFixedDeltaTimeInTimeManager());

    // Read before the scale changes. With the setting above off, slowing the game to half speed
    // must leave the length of a physics step as it was.
    const float step = engine::Time::fixedDeltaTime();
    TimeManager::Instance()->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), step) << "the template keeps the physics step";
}

} // namespace
