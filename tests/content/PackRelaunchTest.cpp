// A second launch of the game on the data folder the first one left. The first launch is the
// executable itself with the scripted player (consent, levels, the offline reward, an idle card,
// the offer, the wheel, a revive, the progress skin, the chest room, "Remove ads"); the second
// boots the pack in this process exactly as the executable does and must continue where the
// first stopped. A second case damages two of the saved files first (one cut short, one random
// bytes): each is reported once by name and every other file's data is still there.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/RunQuorvalen.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/idle/IdleController.h"
#include "economy/idle/IdleControllerPlayerData.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "gameplay/tutorial/CommonTutorialManagerSaveData.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/basics/Log.h"
#include "save/QuorvalenSave.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"
#include "services/store/InAppManagerSaveData.h"
#include "services/consent/window/GDPRWindowController.h"

using namespace qv;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Levels the first launch plays: the sixth buys "Remove ads" after the progress skin of the fifth.
constexpr int FirstLaunchLevels = 6;

// What the first launch printed: its lines and the balances it ended with.
struct FirstLaunch {
    int code = -1;
    std::string output;
    std::vector<json> lines;
    json final;
    std::string lastLevel;
    int cardsBought = 0;
};

class PackRelaunchTest : public qvtest::ContentPackBoot {
protected:
    PackRelaunchTest() : ContentPackBoot("qv_pack_relaunch") {}

    void SetUp() override {
        ContentPackBoot::SetUp();
        if (HasFatalFailure()) return;
        data = root / "data";
        const qvtest::QuorvalenResult run = qvtest::RunQuorvalen(
            "--headless --autoplay --seed 1 --levels " + std::to_string(FirstLaunchLevels) + " --data " + data.string() +
                " --cache " + (root / "cache").string(),
            {}, 60 + 40 * FirstLaunchLevels);
        first.code = run.code;
        first.output = run.output;
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] == '{') {
                json report = json::parse(line, nullptr, false);
                if (report.contains("name")) first.lastLevel = report.value("name", "");
                if (report.value("step", "").rfind("idle_card Moneys", 0) == 0 && report.value("result", "") == "done")
                    ++first.cardsBought;
                first.lines.push_back(std::move(report));
            }
            if (line.rfind("quorvalen: autoplay played", 0) == 0 && line.find("balances ") != std::string::npos)
                first.final = json::parse(line.substr(line.find("balances ") + 9), nullptr, false);
        }
        ASSERT_EQ(first.code, 0) << first.output;
        ASSERT_TRUE(first.final.is_object()) << first.output;
        // Class-wide saved fields outlive a boot in this process (a new process starts them at
        // their defaults): what the second launch shows must come from the files.
        IdleControllerPlayerData::Levels.clear();
        AdvertisementManagerSaveData::IsAdsDisabled = false;
        InAppManagerSaveData::PurchasedProducts.clear();
        InAppManagerSaveData::GrantedTransactions.clear();
    }

    // Boots as the executable does on the same data folder and runs to the settled menu, noting
    // whether the consent window came up (nothing taps it here).
    void SecondLaunch() {
        StartAsTheExecutable();
        if (HasFatalFailure()) return;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            if (UCM::GDPRWindowController* window = UCM::GDPRWindowController::Current())
                if (window->AcceptButton() && window->AcceptButton()->gameObject()->activeInHierarchy()) consentAsked = true;
            if (GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone() &&
                ScreensManager::Instance()->GetCurrentScreen<MenuScreen>() != nullptr)
                break;
            engine->Tick();
        }
        ASSERT_TRUE(GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone());
        Frames(30);
    }

    // The JSON a save file holds, or null.
    json SavedJson(const std::string& file) const {
        std::ifstream in(data / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        // The file's header and trailer around the JSON text are binary.
        const std::size_t start = bytes.find('{'), end = bytes.rfind('}');
        if (start == std::string::npos || end == std::string::npos || end < start) return json();
        return json::parse(bytes.substr(start, end - start + 1), nullptr, false);
    }

    std::string LevelName() const {
        auto* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
        return level ? level->Name() : std::string();
    }
    fs::path data;
    FirstLaunch first;
    bool consentAsked = false;
};

long long Rounded(double value) { return std::llround(value); }

TEST_F(PackRelaunchTest, ASecondLaunchContinuesWhereTheFirstStopped) {
    const json skinSaved = SavedJson("DefaultSkinSaveData.quorvsave");
    ASSERT_TRUE(skinSaved.is_object());
    const std::string usedSkin = skinSaved.value("UsedSkin", "");
    ASSERT_FALSE(usedSkin.empty());
    EXPECT_NE(usedSkin, "default") << "the first launch took the progress skin";

    engine::LogCapture log(true);
    SecondLaunch();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(consentAsked) << "the consent answer is kept";
    EXPECT_EQ(Rounded(MainMoneyHandler::Instance()->Balance()), first.final.value("main", -1LL));
    EXPECT_EQ(Rounded(PremiumMoneyHandler::Instance()->Balance()), first.final.value("premium", -1LL));
    EXPECT_EQ(Rounded(KeysCurrencyHandler::Instance()->Balance()), first.final.value("keys", -1LL));
    EXPECT_EQ(DefaultSkinResourceHandler::Instance()->UsedSkin(), usedSkin);
    ASSERT_GT(first.cardsBought, 0) << first.output;
    EXPECT_EQ(IdleController::Instance()->GetIdleLevel("Moneys"), first.cardsBought);
    EXPECT_TRUE(AdvertisementManager::Instance()->IsAdsDisabled()) << "the bought no-ads";
    auto* tutorial = QuorvalenSave::Instance()->GetData<CommonTutorialManagerSaveData>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(CommonTutorialManagerSaveData::Read(tutorial->CanShowTutorial, "steer")) << "the steering tutorial was done";
    // The level reached: the one after the last the first launch won.
    const std::string reached = LevelName();
    EXPECT_FALSE(reached.empty());
    for (const json& line : first.lines) {
        if (line.contains("name")) {
            EXPECT_NE(line.value("name", ""), reached) << "the level was won already";
        }
    }
    for (const std::string& line : log.Messages(engine::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(PackRelaunchTest, ADamagedDataFolderKeepsEveryOtherFilesDataAndNamesEachDamagedFileOnce) {
    const std::string usedSkin = SavedJson("DefaultSkinSaveData.quorvsave").value("UsedSkin", "");
    // The main currency cut short, the idle cards' levels overwritten with random bytes.
    const fs::path truncated = data / "MainCurrencySaveData.quorvsave";
    const fs::path garbled = data / "IdleControllerPlayerData.quorvsave";
    ASSERT_TRUE(fs::exists(truncated));
    ASSERT_TRUE(fs::exists(garbled));
    fs::resize_file(truncated, fs::file_size(truncated) / 2);
    {
        std::mt19937 random(7);
        std::ofstream out(garbled, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 200; ++i) out.put(static_cast<char>(random() & 0xff));
    }

    engine::LogCapture log(true);
    SecondLaunch();
    if (HasFatalFailure()) return;
    // One line per damaged file, naming it.
    for (const fs::path& damaged : {truncated, garbled}) {
        const std::string name = damaged.filename().string();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, name) + log.Count(engine::LogLevel::Warning, name), 1) << name;
    }
    // The damaged files' data starts from defaults.
    EXPECT_EQ(Rounded(MainMoneyHandler::Instance()->Balance()), 0);
    EXPECT_EQ(IdleController::Instance()->GetIdleLevel("Moneys"), 0);
    // Everything else is as the first launch left it.
    EXPECT_FALSE(consentAsked);
    EXPECT_EQ(Rounded(PremiumMoneyHandler::Instance()->Balance()), first.final.value("premium", -1LL));
    EXPECT_EQ(Rounded(KeysCurrencyHandler::Instance()->Balance()), first.final.value("keys", -1LL));
    EXPECT_EQ(DefaultSkinResourceHandler::Instance()->UsedSkin(), usedSkin);
    EXPECT_TRUE(AdvertisementManager::Instance()->IsAdsDisabled());
    auto* tutorial = QuorvalenSave::Instance()->GetData<CommonTutorialManagerSaveData>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(CommonTutorialManagerSaveData::Read(tutorial->CanShowTutorial, "steer"));
    const std::string reached = LevelName();
    for (const json& line : first.lines) {
        if (line.contains("name")) {
            EXPECT_NE(line.value("name", ""), reached);
        }
    }
}

} // namespace
