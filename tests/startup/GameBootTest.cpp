// The content pack's loading scene run in process: the weighted progress from 0 to exactly 1
// shown on the loading screen's bar, the hand-over to the game scene, the loading scene gone
// and the game in Menu with the menu screen shown.
#include <fstream>
#include <gtest/gtest.h>
#include "QvSourceDir.h"
#include "support/ContentPackBoot.h"

#include <filesystem>
#include <map>

#include "core/state/GameStateManager.h"
#include "gameplay/screens/MenuScreen.h"
#include "platform/assets/Content.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageFolders.h"
#include "platform/ui/graphics/Image.h"
#include "save/QuorvalenSave.h"
#include "startup/GameManager.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "startup/loading/LoadScreenLoadingStep.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/widgets/ProgressUiElements.h"
#include "ui/screens/CommonGameLoadingScreen.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;
using namespace qv::GameLoading;
namespace fs = std::filesystem;

namespace {

class GameBoot : public qvtest::ContentPackBoot {
protected:
    GameBoot() : ContentPackBoot("qv_gameboot") {}
    // These boots have no UI server to tap with: the player accepted the privacy window on an
    // earlier start (the window itself: tests/content/PackConsentTest.cpp).
    void SetUp() override {
        ContentPackBoot::SetUp();
        engine::SettingsStore::Reload();
        engine::SettingsStore::SetInt("cons", 1);
        engine::SettingsStore::Save();
    }
};

TEST_F(GameBoot, LoadingSceneHandsOverToTheGameSceneWithProgressEndingAtOne) {
    engine::LogCapture capture;
    ASSERT_NE(engine::SceneLoader::LoadScene(0), nullptr);
    auto* entry = LoadingGameEntryPoint::Instance();
    ASSERT_NE(entry, nullptr);
    std::vector<float> progress;
    entry->OnGameLoading.Subscribe([&](float p) { progress.push_back(p); });
    LoadScreenLoadingStep* step = nullptr;
    ASSERT_TRUE(entry->CurrentLoadingContainer()->TryGetStep(step));

    float barAtEnd = -1;
    bool sawBothScenes = false;
    for (int frame = 0; frame < 900 && !entry->IsSequenceDone(); ++frame) {
        engine->Tick();
        sawBothScenes = sawBothScenes || engine->Scenes().GetSceneByBuildIndex(0) && engine->Scenes().GetSceneByBuildIndex(1);
        if (auto* screen = dynamic_cast<CommonGameLoadingScreen*>(step->LoadingScreen()))
            if (!screen->_progressElements.empty())
                if (auto* bar = dynamic_cast<ImageProgressUiElement*>(screen->_progressElements.front().Get()))
                    if (bar->_progressImage) barAtEnd = bar->_progressImage->fillAmount;
    }
    ASSERT_TRUE(entry->IsSequenceDone()) << "the sequence ran to its end";
    ASSERT_FALSE(progress.empty());
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << i;
    EXPECT_NEAR(progress.back(), 1.f, 1e-5);
    EXPECT_NEAR(barAtEnd, 1.f, 1e-5) << "the bar followed the progress to its end";
    EXPECT_TRUE(sawBothScenes);
    EXPECT_EQ(engine->Scenes().GetSceneByBuildIndex(0), nullptr) << "the loading scene is unloaded";
    EXPECT_EQ(engine->Scenes().GetActiveScene(), engine->Scenes().GetSceneByBuildIndex(1));
    EXPECT_TRUE(entry) << "the entry point outlives its scene";
    EXPECT_FALSE(step->LoadingScreen() && step->LoadingScreen()->IsActive) << "the loading screen is hidden";

    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->AwaitEntities(), 0);
    EXPECT_EQ(GameStateManager::Instance()->GetGameState(), GameState::Menu);
    EXPECT_NE(ScreensManager::Instance()->GetCurrentScreen<MenuScreen>(), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "read before the game scene"), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Config not found"), 0);
}

// Up to Menu a launch writes only the one save made before the first level is built; on a
// second launch that save holds what the first one left, so nothing read is lost or changed.
TEST_F(GameBoot, SecondLaunchOnTheSameDataReadsTheSavesAndKeepsThemWhole) {
    auto boot = [&] {
        ASSERT_NE(engine::SceneLoader::LoadScene(0), nullptr);
        ASSERT_TRUE(RunUntil([] { return LoadingGameEntryPoint::Instance()->IsSequenceDone(); }, 900));
        ASSERT_TRUE(LoadingGameEntryPoint::Instance()->IsSequenceDone());
        EXPECT_EQ(GameStateManager::Instance()->GetGameState(), GameState::Menu);
        EXPECT_NE(CommonLevelsManager::Instance()->CurrentLevel(), nullptr);
    };
    auto saves = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(root / "data"))
            if (entry.path().extension() == ".quorvsave") {
                std::ifstream in(entry.path(), std::ios::binary);
                std::string text(std::istreambuf_iterator<char>(in), {});
                // The JSON inside the file; a value read back always counts as stored.
                const auto open = text.find('{'), close = text.rfind('}');
                text = open == std::string::npos ? text : text.substr(open, close - open + 1);
                for (auto at = text.find("\"HasValue\":false"); at != std::string::npos; at = text.find("\"HasValue\":false"))
                    text.replace(at, 16, "\"HasValue\":true");
                files[entry.path().filename().string()] = text;
            }
        return files;
    };
    boot();
    // The first launch's files are written when the game is first left (paused); done here.
    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    const auto first = saves();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(CommonStatisticsManagerData::IsFirstLocationStarted);
    engine.reset();
    CommonStatisticsManagerData::IsFirstLocationStarted = false; // the next launch must read it back
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{});
    engine::LogCapture capture;
    boot();
    EXPECT_TRUE(CommonStatisticsManagerData::IsFirstLocationStarted) << "read from the first launch's save";
    const auto second = saves();
    ASSERT_EQ(second.size(), first.size());
    for (const auto& [name, bytes] : first) EXPECT_EQ(second.at(name), bytes) << name;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Save"), 0);
}

} // namespace
