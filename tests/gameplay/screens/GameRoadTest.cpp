// The content pack played headless in process, from the loading scene on, through the game's
// screens: Menu, the game screen when the level starts, the win screen after a won finish, and
// the next level built into Menu again once the reward was collected.
#include <gtest/gtest.h>
#include "QvSourceDir.h"
#include "support/ContentPackBoot.h"
#include "platform/storage/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/state/GameStateManager.h"
#include "levels/CommonLevel.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/MenuScreen.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/assets/Content.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/storage/StorageFolders.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

class GameRoadTest : public qvtest::ContentPackBoot {
protected:
    GameRoadTest() : ContentPackBoot("qv_gameroad") {}
    // No UI server to tap with: the player accepted the privacy window on an earlier start.
    void SetUp() override {
        ContentPackBoot::SetUp();
        engine::SettingsStore::Reload();
        engine::SettingsStore::SetInt("cons", 1);
        engine::SettingsStore::Save();
    }
};

TEST_F(GameRoadTest, MenuGameWinAndTheNextLevelThroughTheGamesScreens) {
    ASSERT_NE(engine::SceneLoader::LoadScene(0), nullptr);
    ASSERT_TRUE(RunUntil([] { return GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
    ScreensManager* screens = ScreensManager::Instance();
    std::vector<std::string> shown;
    screens->CurrentScreen.OnValueChangedEvent.Subscribe([&](const engine::Ref<CanvasVisualBase>& screen) {
        if (screen) shown.push_back(screen->ScreenName());
    });
    ASSERT_NE(screens->GetCurrentScreen<MenuScreen>(), nullptr);
    LevelsManager* manager = LevelsManager::Get();
    ASSERT_NE(manager, nullptr);
    CommonLevel* first = manager->CurrentLevel();
    ASSERT_NE(first, nullptr);
    const int completed = CommonStatisticsManagerData::CompletedLevelsCount.Value();

    manager->StartLevel();
    ASSERT_TRUE(RunUntil([&] { return screens->GetCurrentScreen<GameScreen>() != nullptr; }));
    EXPECT_EQ(GameStateManager::Instance()->GetGameState(), GameState::Game);

    manager->CurrentLevel()->FinishLevel(true);
    ASSERT_TRUE(RunUntil([&] { return screens->GetCurrentScreen<FinishWinScreen>() != nullptr; }));
    FinishWinScreen* win = screens->GetCurrentScreen<FinishWinScreen>();
    EXPECT_EQ(CommonStatisticsManagerData::CompletedLevelsCount.Value(), completed + 1);

    win->Collect(1);
    ASSERT_TRUE(RunUntil([&] { return manager->CurrentLevel() && manager->CurrentLevel() != first && !manager->IsCreatingLevel() &&
                                      screens->GetCurrentScreen<MenuScreen>() != nullptr; }));
    EXPECT_EQ(GameStateManager::Instance()->GetGameState(), GameState::Menu);
    EXPECT_EQ(screens->CurrentBlockType(), ScreenBlockType::None) << "the win released the UI";
    EXPECT_EQ(shown, (std::vector<std::string>{"GameScreen", "FinishWinScreen", "MenuScreen"}));
}

} // namespace
