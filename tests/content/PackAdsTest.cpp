// Ads in the running game: the pack booted as the executable boots it, its ad settings on the
// ad-mediation stand-in with the pack's own stand-in settings (answers from a worker thread).
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/time/LocalStatisticsSaveData.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameSettings.h"
#include "core/content/ConfigLookup.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/ads/AdMediationStandIn.h"
#include "platform/engine/basics/Log.h"
#include "platform/ui/controls/Button.h"
#include "save/QuorvalenSave.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/ApplovinAdvertisement.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/ads/AdsTestSupport.h"

using namespace qv;

namespace {

class PackAdsTest : public qvtest::PackLevelFixture {
protected:
    PackAdsTest() : PackLevelFixture("qv_packads") {}

    void SetUp() override {
        PackLevelFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the lines below would run on a game that never started.
        if (HasFatalFailure()) return;
        events = std::make_shared<qvtest::RecordingAnalytics>();
        AnalyticsManager::Instance()->AddImplementation(events);
        // The same object the game gets from DeviceServices, cast to reach its overlay state. Any
        // other ad service gives null and ends the test here.
        sdk = std::dynamic_pointer_cast<engine::AdMediationStandIn>(engine::DeviceServices::Ads());
        ASSERT_NE(sdk, nullptr);
    }
    void TearDown() override {
        // These counters are static and outlive the test; a value of 2 set by one test would
        // otherwise change which buttons or ads the next one gets.
        CommonStatisticsManagerData::CompletedLevelsCount.SetValue(0);
        LocalStatisticsSaveData::RewardButtonLevelNumber = 0;
        PackLevelFixture::TearDown();
    }
    // Frames until it holds, giving the worker thread's answers a moment between frames.
    template <typename F> bool Until(F&& done, float seconds) {
        // Time is counted as 60 frames a second: 3 seconds is at most 180 ticks, with at least 36
        // ms of real sleep in all for the worker thread.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            engine->Tick();
            if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Asked once more, so a condition met by the last tick still counts.
        return done();
    }
    // False when there is no current screen, no child of that name or no Button on it, so it can
    // be polled while screens change.
    bool Tappable(const std::string& name) const {
        CanvasVisualBase* screen = ScreensManager::Instance()->CurrentScreen.Value().Get();
        engine::Transform* found = screen ? ComponentUtils::FindDeepChild(screen->transform(), name) : nullptr;
        auto* button = found ? found->GetComponent<engine::Button>() : nullptr;
        return button && button->gameObject()->activeInHierarchy() && button->interactable;
    }
    // Gives one "type:value" string per event, such as "rewarded:success". Comparing the whole
    // vector checks the number and order of events as well as their content.
    std::vector<std::string> AdEvents(const std::string& name, const std::string& key) const {
        std::vector<std::string> out;
        for (const qvtest::SentEvent* e : events->Named(name)) out.push_back(e->Text("ad_type") + ":" + e->Text(key));
        return out;
    }

    std::shared_ptr<qvtest::RecordingAnalytics> events;
    std::shared_ptr<engine::AdMediationStandIn> sdk;
};

TEST_F(PackAdsTest, TheRevivePlaysTheStandInVideoAndTheLevelGoesOnFromTheCheckpoint) {
    // Created first, so the error count at the end covers the whole test.
    engine::LogCapture log(true);
    AdvertisementManager* ads = AdvertisementManager::Instance();
    ASSERT_TRUE(ads->IsInitialized()) << "start-up waited for the network";
    ASSERT_NE(dynamic_cast<ApplovinAdvertisement*>(ads->CurrentAdvertisement()), nullptr) << "the pack's ad settings";
    // Answers arrive from another thread, which is why the waits on ads below use Until, with its
    // sleeps, and not bare ticks.
    EXPECT_TRUE(sdk->CallbacksOffMainThread());

    LevelBase* level = nullptr;
    std::vector<engine::Ref<CharacterBase>> members;
    // Fills in level and members; the size of members is the head count expected again after the
    // revive.
    ReviveScreen* revive = DieAfterTheCheckpoint(level, members);
    ASSERT_NE(revive, nullptr);
    ASSERT_TRUE(Until([&] { return Tappable("ReviveButton"); }, 3)) << "the button takes taps once a video is ready";
    ASSERT_TRUE(Tap("ReviveButton"));
    ASSERT_TRUE(Until([&] { return sdk->Overlay().visible; }, 2)) << "the stand-in's placeholder is up";
    EXPECT_EQ(sdk->Overlay().placement, "revive_screen");
    EXPECT_EQ(sdk->Overlay().kind, engine::AdKind::Rewarded);
    // The block type is a set of flags, so the Ad bit is tested by itself and other blocks may be
    // present.
    EXPECT_TRUE(HasAny(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::Ad));
    // Ten seconds with the video up: a countdown that kept running could close the revive screen
    // in that time.
    Seconds(10);
    EXPECT_NE(Screen<ReviveScreen>(), nullptr) << "the countdown waits while the video plays";
    ASSERT_TRUE(Until([&] { return Screen<GameScreen>() != nullptr; }, 8)) << "the watched video revives";
    EXPECT_FALSE(sdk->Overlay().visible);
    EXPECT_EQ(level->CurrentState(), CommonLevelState::Started);
    EXPECT_EQ(level->GetCrowdController()->MembersCount(), static_cast<int>(members.size()));
    EXPECT_FALSE(HasAny(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::Ad));
    EXPECT_EQ(AdEvents("video_ads_available", "result"), std::vector<std::string>{"rewarded:success"});
    EXPECT_EQ(AdEvents("video_ads_started", "placement"), std::vector<std::string>{"rewarded:revive_screen"});
    EXPECT_EQ(AdEvents("video_ads_watch", "result"), std::vector<std::string>{"rewarded:watched"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackAdsTest, AWinWithTheMultiplierPaysTheMultipliedRewardIntoTheSavedBalance) {
    engine::LogCapture log(true);
    LevelBase* level = Play("docks_arrival");
    ASSERT_NE(level, nullptr);
    LocalStatisticsSaveData::RewardButtonLevelNumber = 2; // this win is the third: the button is offered
    // Read before the level finishes, so the check below measures this win's reward whatever the
    // starting balance.
    const double before = MainMoneyHandler::Instance()->Balance();
    level->FinishedCharactersCount = 4;
    level->FinishLevel(true);
    ASSERT_TRUE(RunUntil([&] { return Screen<FinishWinScreen>() != nullptr; }));
    FinishWinScreen* win = Screen<FinishWinScreen>();
    ASSERT_TRUE(win->IsRewardButtonShown());
    Seconds(0.5f); // the screen's show has settled
    ASSERT_TRUE(Until([&] { return Tappable("MultiplierButton"); }, 3));
    ASSERT_TRUE(Tap("MultiplierButton"));
    ASSERT_TRUE(Until([&] { return sdk->Overlay().visible; }, 2));
    EXPECT_EQ(sdk->Overlay().placement, "finish_win_screen");
    // Up to 1500 frames, to cover the rest of the video, the way back to the menu and the building
    // of the next level. The menu alone isn't enough, as a level may still be under construction.
    ASSERT_TRUE(Until([&] { return Screen<MenuScreen>() != nullptr && !manager->IsCreatingLevel(); }, 25));
    const auto settings = ConfigLookup::Get<GameSettings>();
    ASSERT_NE(settings, nullptr);
    // The 4 is the FinishedCharactersCount set above. For example, 10 per character and a
    // multiplier of 3 would add 120 to the balance.
    const double expected = before + 4.0 * settings->MainCurrencyPerFinishedCharacter * settings->WinRewardMultiplier;
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), expected);
    ASSERT_TRUE(QuorvalenSave::Instance()->SaveAll());
    std::ifstream file(root / "data" / ("MainCurrencySaveData" + std::string(QuorvalenSave::FileExt)));
    std::stringstream text;
    text << file.rdbuf();
    std::ostringstream balance;
    // A large double streamed directly may come out as 1.2e+06; the integer prints all its digits,
    // which the search in the saved text needs.
    balance << static_cast<long long>(expected);
    EXPECT_NE(text.str().find(balance.str()), std::string::npos) << text.str();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PackAdsTest, AWinMeetingTheInterstitialConditionsShowsOneAndTheNextLevelWaitsForItsEnd) {
    engine::LogCapture log(true);
    LevelBase* level = Play("docks_arrival");
    ASSERT_NE(level, nullptr);
    CommonStatisticsManagerData::CompletedLevelsCount.SetValue(2);
    ASSERT_TRUE(AdvertisementManager::Instance()->CanShowAd()) << "no ad in the previous 30 s";
    // Waiting for the loaded ad before the win rules out a slow answer as the reason for no
    // interstitial later.
    ASSERT_TRUE(Until([&] { return AdvertisementManager::Instance()->CurrentAdvertisement()->IsInterstitialReady(); }, 3));
    // This reference turns false once the level is destroyed, which the raw pointer can't show;
    // the checks below rely on it.
    const engine::Ref<CommonLevel> won(level);
    level->FinishLevel(true);
    ASSERT_TRUE(RunUntil([&] { return Screen<FinishWinScreen>() != nullptr; }));
    Screen<FinishWinScreen>()->Collect(1);
    ASSERT_TRUE(Until([&] { return sdk->Overlay().visible; }, 12))
        << "an interstitial after the win; completed " << CommonStatisticsManagerData::CompletedLevelsCount.Value()
        << ", can show " << AdvertisementManager::Instance()->CanShowAd() << ", events "
        << testing::PrintToString(AdEvents("video_ads_available", "result")) << ", screen "
        << (ScreensManager::Instance()->CurrentScreen.Value() ? ScreensManager::Instance()->CurrentScreen.Value()->ScreenName() : "");
    EXPECT_EQ(sdk->Overlay().kind, engine::AdKind::Interstitial);
    EXPECT_EQ(sdk->Overlay().placement, "finish_win_screen");
    // While it is up, the won level stays and nothing new is built.
    for (int i = 0; i < 60 * 4 && sdk->Overlay().visible; ++i) {
        // Ticked by hand instead of through Until, so that both conditions are checked after every
        // frame, for at most 240 frames.
        engine->Tick();
        ASSERT_TRUE(won) << "the next level was built while the interstitial was on screen";
        ASSERT_FALSE(manager->IsCreatingLevel());
    }
    // The old level must be gone as well: a menu with no level being created could still belong to
    // the moment before the change.
    ASSERT_TRUE(Until([&] { return !won && Screen<MenuScreen>() != nullptr && !manager->IsCreatingLevel(); }, 10));
    EXPECT_EQ(AdEvents("video_ads_watch", "result"), std::vector<std::string>{"interstitial:watched"});
    // The same call returned true before the win, so the change comes from the ad just shown.
    EXPECT_FALSE(AdvertisementManager::Instance()->CanShowAd()) << "the lock runs after it";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
