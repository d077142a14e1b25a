/*
 * Follows ads through AdvertisementManager from the request to the answer: network start-up,
 * readiness, the lock between ads, conditions, the purchase that disables ads, and banners. A test
 * usually makes a ScriptedNetwork ready, asks for an ad, ends it with Answer, and then checks the
 * caller's result, the placements the network received, the analytics events and the screen block.
 * Tests about start-up create the manager themselves instead of using Started, to control when the
 * network reports. Settings and conditions are put in place before the manager is created.
 */
#include <gtest/gtest.h>

#include "gameplay/conditions/CommonConditions.h"
#include "services/ads/AdsTestSupport.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;
using qvtest::SentEvent;

namespace {

// Event names as the manager sends them; Named looks for an exact match.
constexpr const char* Available = "video_ads_available";
constexpr const char* ShowStarted = "video_ads_started";
constexpr const char* Watch = "video_ads_watch";

class AdvertisementManagerTest : public qvtest::AdsFixture {};

TEST_F(AdvertisementManagerTest, ReadingTheManagerDoesNotStartTheNetworkAndTheWaitEndsOnItsReportOrAfterTenSeconds) {
    AdvertisementManager::Config = config;
    AdvertisementManager* ads = AdvertisementManager::Instance();
    Seconds(1);
    EXPECT_FALSE(network->initialize) << "only the start-up entity starts the network";
    // The wait begins before the network is started, so it cannot simply return because there is
    // nothing to wait for.
    engine::Task<void> wait = ads->LoadingAwait();
    ads->StartNetwork();
    ASSERT_TRUE(network->initialize);
    // 9.5 s stays below the ten-second limit, and the further second below brings the total to
    // 10.5 s.
    Seconds(9.5f);
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_EQ(network->videoLoads, 0);
    Seconds(1);
    EXPECT_TRUE(wait.IsCompleted()) << "start-up goes on without a silent network";
    // The end of the wait says only that start-up may go on; the manager is not ready until the
    // network reports success.
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_EQ(network->bannerInitializations, 1) << "the banner is set up after its delay";
    int initialized = 0;
    AdvertisementManager::OnStaticInitialized.Subscribe([&] { ++initialized; });
    // The report comes after the wait has given up and must still be accepted.
    network->initialize(true);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(network->videoLoads, 1) << "a late start still begins loading";
    EXPECT_EQ(network->interstitialLoads, 1);
}

TEST_F(AdvertisementManagerTest, ANetworkThatFailedToStartEndsTheWaitAtOnceAndLoadsNothing) {
    AdvertisementManager::Config = config;
    AdvertisementManager* ads = AdvertisementManager::Instance();
    ads->StartNetwork();
    engine::Task<void> wait = ads->LoadingAwait();
    network->initialize(false);
    // Two frames let the waiting task resume, far short of the ten-second limit, so the failure
    // report is what ended it.
    Frames(2);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_FALSE(ads->IsInitialized());
    // Goes past the ten-second limit, to show that no later timer starts loading on a network that
    // failed.
    Seconds(12);
    EXPECT_EQ(network->videoLoads + network->interstitialLoads, 0);
}

TEST_F(AdvertisementManagerTest, PlacementsAreLowerCasedForVideosOnlyAndAnEmptyOneTakesTheNextVideoPlacement) {
    AdvertisementManager* ads = Started();
    network->videoReady = network->interstitialReady = true;
    // The placement asked for, the stored next placement before the call, the kind of ad, then the
    // placement sent and the stored one left afterwards.
    struct Case {
        const char* request;
        const char* next;
        bool interstitial;
        const char* sent;
        const char* nextAfter;
    };
    // An empty request takes the stored placement and clears it (second row), while a named
    // request leaves the stored one alone (third row). The last row shows an interstitial keeping
    // its capitals.
    const Case cases[] = {
        {"Revive_Screen", "", false, "revive_screen", ""},
        {"", "Free_Reward_For_Ad", false, "free_reward_for_ad", ""},
        {"get_money", "free_reward_for_ad", false, "get_money", "free_reward_for_ad"},
        {"Finish_Win_Screen", "", true, "Finish_Win_Screen", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        network->placements.clear();
        analytics->events.clear();
        ads->SetNextVideoPlacement(c.next);
        ads->AddAdLocker(0.001f); // the lock of the previous case ends
        // Three frames are 50 ms, well past the 1 ms lock.
        Frames(3);
        ASSERT_TRUE(ads->CanShowAd());
        if (c.interstitial)
            ads->ShowInterstitial(c.request, nullptr);
        else
            ads->ShowVideo(nullptr, c.request);
        ASSERT_EQ(network->placements.size(), 1u);
        EXPECT_EQ(network->placements[0], c.sent);
        ASSERT_EQ(analytics->Named(ShowStarted).size(), 1u);
        // Analytics must carry the same text as the network, after the change to lower case.
        EXPECT_EQ(analytics->Named(ShowStarted)[0]->Text("placement"), c.sent);
        EXPECT_EQ(ads->NextVideoPlacement(), c.nextAfter);
        // Ends the show, so that the next case does not begin with an ad still on screen.
        network->Answer(true);
    }
    // The video-priced payer passes the placement it set, which stays set.
    ads->SetNextVideoPlacement("add_skin_screen");
    network->placements.clear();
    // Unlike ShowVideo with an empty request, this route names the placement itself, so the stored
    // one is not used up.
    ads->TrySpendValue(nullptr, 1);
    ASSERT_EQ(network->placements.size(), 1u);
    EXPECT_EQ(network->placements[0], "add_skin_screen");
    EXPECT_EQ(ads->NextVideoPlacement(), "add_skin_screen");
    network->Answer(true);
}

TEST_F(AdvertisementManagerTest, NotAvailableIsSentOncePerStretchAndSuccessEveryTime) {
    AdvertisementManager* ads = Started();
    std::vector<bool> answers;
    // No video is ready, so each call answers false at once, with no frame needed.
    for (int i = 0; i < 3; ++i) ads->ShowVideo([&](bool ok) { answers.push_back(ok); }, "revive_screen");
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    // Collects the results again on each call, because the pointers from Named do not stay valid
    // once more events arrive.
    auto results = [&] {
        std::vector<std::string> out;
        for (const SentEvent* e : analytics->Named(Available)) out.push_back(e->Text("result"));
        return out;
    };
    // Three failed requests, one event: repeats are held back until a success ends the stretch.
    EXPECT_EQ(results(), (std::vector<std::string>{"not_available"}));
    EXPECT_EQ(analytics->Named(Available)[0]->Text("ad_type"), "rewarded");
    EXPECT_EQ(analytics->Named(Available)[0]->Text("connection"), "True");
    network->videoReady = true;
    ads->ShowVideo(nullptr, "revive_screen");
    network->Answer(true);
    network->videoReady = false;
    ads->ShowVideo(nullptr, "revive_screen");
    ads->ShowVideo(nullptr, "revive_screen");
    // The success opened a new stretch, so the next failure is reported again and the one after it
    // is not.
    EXPECT_EQ(results(), (std::vector<std::string>{"not_available", "success", "not_available"}));
}

TEST_F(AdvertisementManagerTest, AnInterstitialWithinTheTimeBetweenAdsIsRefusedAndTriedAfterIt) {
    AdvertisementManager* ads = Started();
    network->videoReady = network->interstitialReady = true;
    ads->ShowVideo(nullptr, "revive_screen");
    network->Answer(true);
    EXPECT_FALSE(ads->CanShowAd()) << "the lock runs from the video's end";
    // Leaves only what the refused interstitial adds, which should be nothing.
    analytics->events.clear();
    network->placements.clear();
    Seconds(10);
    std::vector<bool> answers;
    ads->ShowInterstitial("finish_win_screen", [&](bool over) { answers.push_back(over); });
    // False tells the caller that no interstitial was started, and it comes during the call
    // itself.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(network->placements.empty());
    EXPECT_TRUE(analytics->events.empty()) << "a refused interstitial is not reported";
    EXPECT_FALSE(HasAny(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::Ad));
    // 10 s and 21 s make 31 s since the video ended, which is past the lock.
    Seconds(21);
    ads->ShowInterstitial("finish_win_screen", [&](bool over) { answers.push_back(over); });
    ASSERT_EQ(network->placements.size(), 1u) << "tried 31 s after";
    EXPECT_TRUE(HasAny(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::Ad)) << "blocked while on screen";
    network->Answer(false);
    // The network said false, yet the caller hears true: for an interstitial the answer means that
    // the game may go on, not that the ad was watched.
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "a started interstitial answers that it is over";
    ASSERT_EQ(analytics->Named(Watch).size(), 1u);
    EXPECT_EQ(analytics->Named(Watch)[0]->Text("result"), "canceled") << "analytics carries what the network said";
    EXPECT_FALSE(HasAny(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::Ad));
}

TEST_F(AdvertisementManagerTest, InterstitialConditionsGateTheShow) {
    auto condition = std::make_shared<CompletedLevelsCondition>();
    // With a minimum of 2, one completed level refuses the show and two allow it, so the limit
    // itself counts as met.
    condition->_minValue = 2;
    config->ShowInterstitialConditions = {condition};
    AdvertisementManager* ads = Started();
    network->interstitialReady = true;
    CommonStatisticsManagerData::CompletedLevelsCount.SetValue(1);
    ads->ShowInterstitial("finish_win_screen", nullptr);
    EXPECT_TRUE(network->placements.empty());
    CommonStatisticsManagerData::CompletedLevelsCount.SetValue(2);
    ads->ShowInterstitial("finish_win_screen", nullptr);
    EXPECT_EQ(network->placements.size(), 1u);
    network->Answer(true);
    // This counter is static and the fixture does not reset it, so the test puts it back.
    CommonStatisticsManagerData::CompletedLevelsCount.SetValue(0);
}

TEST_F(AdvertisementManagerTest, NoAdsStopsInterstitialsAndBannersButNotVideos) {
    AdvertisementManager* ads = Started();
    network->videoReady = network->interstitialReady = network->bannerReady = true;
    std::vector<BannerShowInfo> states;
    ads->OnBannerStateChanged.Subscribe([&](const BannerShowInfo& info) { states.push_back(info); });
    ads->ShowBanner("menu");
    ASSERT_EQ(states.size(), 1u);
    // Checked first, so that the hiding below starts from a banner that really was shown.
    EXPECT_TRUE(states.back().IsActive);

    int refreshes = 0;
    std::vector<bool> changes;
    ads->OnConditionRefresh.Subscribe([&] { ++refreshes; });
    ads->OnAdsDisablingChanged.Subscribe([&](bool value) { changes.push_back(value); });
    // One call has to do all of this: save the flag, hide the banner and raise both events once.
    ads->SetIsAdsDisabled(true);
    EXPECT_TRUE(AdvertisementManagerSaveData::IsAdsDisabled);
    ASSERT_EQ(states.size(), 2u) << "the shown banner is hidden";
    EXPECT_FALSE(states.back().IsActive);
    EXPECT_EQ(states.back().Height, 0);
    EXPECT_EQ(network->bannerHides, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(changes, std::vector<bool>{true});

    ads->ShowBanner("menu");
    // Still two states: the refused banner raises no event, not even an inactive one.
    EXPECT_EQ(states.size(), 2u);
    std::vector<bool> answers;
    ads->ShowInterstitial("finish_win_screen", [&](bool over) { answers.push_back(over); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    ads->ShowVideo([&](bool ok) { answers.push_back(ok); }, "revive_screen");
    // The single placement is the video's, which also proves that the refused interstitial never
    // reached the network.
    ASSERT_EQ(network->placements.size(), 1u) << "a rewarded video still plays";
    network->Answer(true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(AdvertisementManagerTest, AnAdCutShortByTheEndOfTheLastRunIsReportedCanceledAtTheNextStart) {
    // Recreates the state left by a run that ended with an ad on screen: the type and placement
    // are still set because no answer cleared them.
    CommonStatisticsManagerData::LastAdType = AdType::Rewarded;
    CommonStatisticsManagerData::LastAdPlacement = "revive_screen";
    AdvertisementManager::Config = config;
    // Creating the manager is enough to send the report; the network is not started here.
    AdvertisementManager::Instance();
    ASSERT_EQ(analytics->Named(Watch).size(), 1u);
    const SentEvent& sent = *analytics->Named(Watch)[0];
    EXPECT_EQ(sent.Text("ad_type"), "rewarded");
    EXPECT_EQ(sent.Text("placement"), "revive_screen");
    EXPECT_EQ(sent.Text("result"), "canceled");
    std::vector<std::string> keys;
    for (const auto& [key, value] : sent.parameters) keys.push_back(key);
    // The comparison covers order as well as names, so adding, removing or moving a parameter
    // fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_type", "placement", "result", "connection", "level_number",
                                              "level_name", "level_count", "level_diff", "level_loop",
                                              "level_random", "level_type", "game_mode"}));
    // Cleared after the report, so the same ad is not reported again at the following start.
    EXPECT_EQ(CommonStatisticsManagerData::LastAdType, AdType::None);
    EXPECT_EQ(CommonStatisticsManagerData::LastAdPlacement, "");
}

TEST_F(AdvertisementManagerTest, TheAdOnScreenIsRememberedUntilItsAnswerAndAClickIsReportedAsClicked) {
    AdvertisementManager* ads = Started();
    network->videoReady = true;
    ads->ShowVideo(nullptr, "revive_screen");
    // Recorded while the ad is still open; a run that ended now would leave these values for the
    // next start to report.
    EXPECT_EQ(CommonStatisticsManagerData::LastAdType, AdType::Rewarded);
    EXPECT_EQ(CommonStatisticsManagerData::LastAdPlacement, "revive_screen");
    EXPECT_TRUE(HasAny(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::Ad));
    // Set before the answer, so that it is there when the result is chosen. The click then takes
    // the place of the ordinary result of a successful show.
    network->clicked = true;
    network->Answer(true);
    EXPECT_EQ(CommonStatisticsManagerData::LastAdType, AdType::None);
    ASSERT_EQ(analytics->Named(Watch).size(), 1u);
    EXPECT_EQ(analytics->Named(Watch)[0]->Text("result"), "clicked");
    EXPECT_FALSE(HasAny(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::Ad));
}

TEST_F(AdvertisementManagerTest, BannerHeightIsAShareOfTheScreenAndAtLeastFifty) {
    settings->BannerHeightRatio = 0.1f;
    AdvertisementManager* ads = Started();
    struct Case {
        int height;
        float expected;
    };
    // A tenth of 300 is 30 and of 400 is 40, both raised to 50; a tenth of 1920 is 192 and stays
    // as it is.
    for (const Case c : {Case{300, 50}, Case{400, 50}, Case{1920, 192}}) {
        engine::Screen::SetResolution(1080, c.height);
        EXPECT_FLOAT_EQ(ads->BannerHeight(), c.expected) << c.height;
    }
    // The resolution is shared by all tests and the fixture does not restore it.
    engine::Screen::SetResolution(1080, 1920);
}

TEST_F(AdvertisementManagerTest, ABannerAskedBeforeOneLoadedRetriesEveryFiveSecondsUntilHideBannerStopsIt) {
    AdvertisementManager* ads = Started();
    // Start-up may load banners too, so the checks below count from here and not from zero.
    const int loadsAtStart = network->bannerLoads;
    int changes = 0;
    ads->OnBannerStateChanged.Subscribe([&](const BannerShowInfo&) { ++changes; });
    ads->ShowBanner("menu");
    // No banner is ready, so the request turns into a load at once instead of a show.
    EXPECT_EQ(network->bannerLoads, loadsAtStart + 1);
    Seconds(5.1f);
    EXPECT_EQ(network->bannerLoads, loadsAtStart + 2) << "tried again after 5 s";
    ads->HideBanner();
    // Long enough for two more retries at five-second steps, had they not been stopped.
    Seconds(11);
    EXPECT_EQ(network->bannerLoads, loadsAtStart + 2) << "HideBanner stops the retries";
    network->bannerReady = true;
    // Plays the arrival of a banner nobody is asking for any more; the hide has to cancel the wish
    // to show it as well as the retries.
    network->InvokeLoadBannerEvent();
    EXPECT_EQ(network->bannerShows, 0) << "a banner loading later is not shown";
    EXPECT_EQ(changes, 0);
}

TEST_F(AdvertisementManagerTest, ALoadedBannerShowsWhenTheSettingsSaySoAndTheRegainedNetworkLoadsEverything) {
    settings->ShouldShowBannerOnLoad = true;
    AdvertisementManager* ads = Started();
    network->bannerReady = true;
    // No ShowBanner call comes before this: the load event and the setting together bring the
    // banner up.
    network->InvokeLoadBannerEvent();
    EXPECT_EQ(network->bannerShows, 1);
    EXPECT_TRUE(ads->CurrentBannerInfo()->IsActive);

    network->videoReady = true; // the polls load nothing: only a forced load counts
    SetReachable(false);
    // The loss has to last long enough to be noticed; without it the return would not count as a
    // change.
    Seconds(1.5f);
    // Counted while offline, so that only loads after the return make the number grow.
    const int videos = network->videoLoads;
    SetReachable(true);
    Seconds(1.5f);
    EXPECT_GT(network->videoLoads, videos) << "a regained network forces a load";
}

TEST_F(AdvertisementManagerTest, RewardedOutcomesReachTheCallerOnceWithAudioAndBlockRestored) {
    AdvertisementManager* ads = Started();
    network->videoReady = true;
    int refreshes = 0, watched = 0;
    ads->OnSpendImplRefresh.Subscribe([&] { ++refreshes; });
    ads->OnRewardAdWatched.Subscribe([&] { ++watched; });
    for (bool outcome : {true, false}) {
        SCOPED_TRACE(outcome);
        std::vector<bool> answers;
        ads->ShowVideo([&](bool ok) { answers.push_back(ok); }, "revive_screen");
        // Copied because Answer empties the slot; the copy lets the test call the same callback a
        // second time.
        auto pending = network->pending;
        network->Answer(outcome);
        // The opposite outcome makes a wrongly accepted second answer visible as another entry in
        // answers.
        if (pending) pending(!outcome); // a second answer from the same show
        EXPECT_EQ(answers, std::vector<bool>{outcome});
        EXPECT_FALSE(HasAny(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::Ad));
    }
    EXPECT_EQ(refreshes, 2);
    // Only the true outcome counts as watched. The late true after the second show would make this
    // 2 if it were accepted.
    EXPECT_EQ(watched, 1);
}

} // namespace
