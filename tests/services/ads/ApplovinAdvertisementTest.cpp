#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/device/ads/AdMediationStandIn.h"
#include "platform/engine/basics/Log.h"
#include "platform/storage/SettingsStore.h"
#include "services/ads/ApplovinAdvertisement.h"
#include "services/ads/AdsTestSupport.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

// An SDK that takes every request and never says anything back.
class SilentMediation : public engine::IAdMediation {
public:
    // The listener is kept where a test can reach it, so that the test itself raises each notice
    // at the moment it chooses.
    void SetListener(Listener l) override { listener = std::move(l); }
    bool CallbacksOffMainThread() const override { return false; }
    void SetHasUserConsent(bool) override {}
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {}
    // Together with the two ready checks below, this lets a show go ahead without any load having
    // been answered.
    bool IsInitialized() const override { return true; }
    // The "ca" here comes back as the Location of the revenue reports.
    engine::AdSdkConfiguration Configuration() const override { return {true, "ca", ""}; }
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return true; }
    void ShowInterstitial(const std::string&, const std::string&) override { ++shows; }
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) const override { return true; }
    void ShowRewardedAd(const std::string&, const std::string&) override { ++shows; }
    void CreateBanner(const std::string&, engine::BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerPlacement(const std::string&, const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    float AdaptiveBannerHeight() const override { return 0; }
    void ShowMediationDebugger() override {}

    Listener listener;
    int shows = 0;
};

class ApplovinAdvertisementTest : public qvtest::AdsFixture {
protected:
    // The base fixture is set up first because FreshSettings writes into its config.
    void SetUp() override {
        AdsFixture::SetUp();
        FreshSettings();
    }
    // Makes a new settings object instead of resetting the old one, so nothing changed in one case
    // reaches the next. The config shares this object, so a later edit through applovin, such as
    // clearing the key, counts as long as it is made before the start.
    void FreshSettings() {
        applovin = std::make_shared<ApplovinSettings>();
        applovin->ApplovingSdkKey = "test-key";
        applovin->InterstitialAdUnitId = "interstitial-unit";
        applovin->RewardedAdUnitId = "rewarded-unit";
        // Fourteen characters, above the length of ten that a banner unit has to exceed.
        applovin->BannerAdUnitId = "banner-unit-01";
        applovin->BannerLoadingDelay = 0.5f;
        config->_platformSettings._android = applovin;
    }
    // The stand-in SDK answering from its worker thread, as the phone's does.
    std::shared_ptr<engine::AdMediationStandIn> StandIn(engine::AdMediationStandInSettings s = {}) {
        // The delays, durations and thread choice set here overwrite whatever the caller passed;
        // only other fields, such as display or rewardedClosedEarly, can be preset by a test.
        s.initialize = engine::StandInAnswer::After(0.2f);
        s.load = engine::StandInAnswer::After(0.3f);
        s.bannerLoad = engine::StandInAnswer::After(0.3f);
        s.rewardedSeconds = 2;
        s.interstitialSeconds = 1;
        s.callbacksOnWorkerThread = true;
        auto sdk = std::make_shared<engine::AdMediationStandIn>(s);
        // Has to happen before the manager starts its network, which takes its SDK from here.
        engine::DeviceServices::SetAds(sdk);
        return sdk;
    }
    // Frames until the condition holds; the worker's notices land between them.
    template <typename F> bool Until(F&& done, float seconds = 5) {
        // The limit is counted in frames, 60 to the second: the default of 5 allows 300. A
        // condition that already holds runs no frame at all.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            Frames(1);
            // Frames advance game time only; the short real sleep gives the worker thread a chance
            // to post its notice.
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition that came true in the very last frame still counts.
        return done();
    }
    AdvertisementManager* StartedOnStandIn() {
        AdvertisementManager::Config = config;
        AdvertisementManager* ads = AdvertisementManager::Instance();
        ads->StartNetwork();
        // EXPECT and not ASSERT, because the fatal form returns without a value and this function
        // has to return the manager.
        EXPECT_TRUE(Until([&] { return ads->IsInitialized(); }));
        // Both kinds are loaded before the manager is handed back, so a test can show either at
        // once.
        EXPECT_TRUE(Until([&] { return ads->CurrentAdvertisement()->IsVideoReady() &&
                                       ads->CurrentAdvertisement()->IsInterstitialReady(); }));
        return ads;
    }

    std::shared_ptr<ApplovinSettings> applovin;
};

TEST_F(ApplovinAdvertisementTest, StartsTheSdkWithTheStoredConsentAndKeyAndLoadsBothKinds) {
    // Stored before the start, so that the SDK is given the consent as it starts.
    engine::SettingsStore::SetInt("cons", 1);
    auto sdk = StandIn();
    AdvertisementManager* ads = StartedOnStandIn();
    EXPECT_TRUE(sdk->HasUserConsent());
    EXPECT_EQ(sdk->SdkKey(), "test-key");
    EXPECT_NE(sdk->CallbackThread(), std::this_thread::get_id()) << "the notices came from the worker";
    EXPECT_EQ(sdk->MediationDebuggerShown(), 0) << "UseDebug is off";
    EXPECT_NE(dynamic_cast<ApplovinAdvertisement*>(ads->CurrentAdvertisement()), nullptr);
    engine::SettingsStore::DeleteKey("cons");
}

TEST_F(ApplovinAdvertisementTest, AFailedSdkStartIsAWarningAndLoadsNothing) {
    engine::LogCapture log(true);
    applovin->ApplovingSdkKey.clear(); // the stand-in refuses to start without a key
    auto sdk = StandIn();
    AdvertisementManager::Config = config;
    AdvertisementManager* ads = AdvertisementManager::Instance();
    ads->StartNetwork();
    engine::Task<void> wait = ads->LoadingAwait();
    ASSERT_TRUE(Until([&] { return wait.IsCompleted(); }, 2)) << "the wait ends at the failure, not after 10 s";
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
    // Longer than the 0.3 s a load takes, so a load begun despite the failure would have finished
    // by now.
    Seconds(1);
    EXPECT_FALSE(ads->CurrentAdvertisement()->IsVideoReady());
}

TEST_F(ApplovinAdvertisementTest, RewardedShowsAnswerWhenTheAdIsHidden) {
    struct Case {
        const char* name;
        bool closedEarly;
        bool displayFails;
        bool expected;
    };
    const Case cases[] = {
        {"reward, then closed", false, false, true},
        {"closed early", true, false, false},
        {"display failed", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AdMediationStandInSettings s;
        s.rewardedClosedEarly = c.closedEarly;
        if (c.displayFails) s.display = engine::StandInAnswer::Failing(0.2f, "no fill on show");
        auto sdk = StandIn(s);
        AdvertisementManager* ads = StartedOnStandIn();
        std::vector<bool> answers;
        ads->ShowVideo([&](bool ok) { answers.push_back(ok); }, "revive_screen");
        // A display that fails brings up no overlay, so the checks made while the ad is up apply
        // to the other two cases only.
        if (!c.displayFails) {
            ASSERT_TRUE(Until([&] { return sdk->Overlay().visible; }));
            EXPECT_TRUE(answers.empty()) << "nothing is answered while the ad is up";
            EXPECT_TRUE(HasAny(ScreensManager::Instance()->CurrentBlockType(), ScreenBlockType::Ad));
        }
        // The rewarded ad runs for 2 s; 4 s leaves room for it to close and for the notice to
        // arrive.
        ASSERT_TRUE(Until([&] { return !answers.empty(); }, 4));
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
        EXPECT_FALSE(sdk->Overlay().visible) << "answered once the ad is gone";
        // Keeps running after the first answer: a reward and the hiding that follows are two
        // notices, but must give one answer.
        Seconds(0.5f);
        EXPECT_EQ(answers.size(), 1u);
        // The next case starts from a fresh engine, manager and settings (which keep their network).
        engine.reset();
        // The old engine is gone before the statics are reset, and the new one starts only after
        // that, so nothing of the finished case is carried over.
        ResetStatics();
        StartEngine();
        analytics = std::make_shared<qvtest::RecordingAnalytics>();
        AnalyticsManager::Instance()->AddImplementation(analytics);
        FreshSettings();
    }
}

TEST_F(ApplovinAdvertisementTest, AnInterstitialAnswersTrueWhenClosedNotWhenDisplayed) {
    auto sdk = StandIn();
    AdvertisementManager* ads = StartedOnStandIn();
    std::vector<bool> answers;
    // The manager takes the placement first and the callback second; the network's own
    // ShowInterstitial takes them the other way round.
    ads->ShowInterstitial("finish_win_screen", [&](bool over) { answers.push_back(over); });
    ASSERT_TRUE(Until([&] { return sdk->Overlay().visible; }));
    // Well inside the 1 s the interstitial lasts, so an answer given on display would show up
    // here.
    Seconds(0.3f);
    EXPECT_TRUE(answers.empty()) << "still on screen";
    ASSERT_TRUE(Until([&] { return !answers.empty(); }, 3));
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Fatal, because back() on an empty list below would be undefined.
    ASSERT_FALSE(analytics->Named("video_ads_watch").empty());
    EXPECT_EQ(analytics->Named("video_ads_watch").back()->Text("result"), "watched");
}

TEST_F(ApplovinAdvertisementTest, AShowTheSdkNeverAnswersFailsAfterTheWatchdogAndItsLateAnswerIsIgnored) {
    engine::LogCapture log(true);
    auto sdk = std::make_shared<SilentMediation>();
    auto network = std::make_shared<ApplovinAdvertisement>(sdk);
    std::vector<bool> answers;
    network->Initialize(applovin, [](bool) {});
    network->ShowVideo([&](bool ok) { answers.push_back(ok); }, "revive_screen");
    // The show has 20 s to be displayed. 19 s stays just under that, and the further 1.5 s brings
    // it to 20.5 s.
    Seconds(19);
    EXPECT_TRUE(answers.empty());
    Seconds(1.5f);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "not displayed within 20 s";
    engine::AdInfo info;
    info.kind = engine::AdKind::Rewarded;
    // Reward and then hidden is the sequence that normally answers true; here the show has already
    // been answered with false.
    sdk->listener.onAdReceivedReward(info, {});
    sdk->listener.onAdHidden(info);
    Frames(2);
    EXPECT_EQ(answers.size(), 1u) << "the late answer is ignored";

    // Displayed, then never closed: the whole show ends at 180 s.
    network->ShowInterstitial([&](bool ok) { answers.push_back(ok); }, "finish_win_screen");
    info.kind = engine::AdKind::Interstitial;
    // The displayed notice meets the 20 s limit, which leaves only the limit on the whole show.
    sdk->listener.onAdDisplayed(info);
    Frames(2);
    // 175 s is short of the 180 s limit, and the 6 s after the check carry the show past it.
    Seconds(175);
    EXPECT_EQ(answers.size(), 1u);
    Seconds(6);
    // The outer parentheses are needed: without them the macro would split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // One warning for each of the two shows that ran out of time.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(ApplovinAdvertisementTest, ABannerIsSetUpOnlyForAUnitLongerThanTenCharacters) {
    struct Case {
        const char* unit;
        bool created;
    };
    // The last two units have ten and eleven characters, one on each side of the limit: ten is
    // still refused.
    for (const Case c : {Case{"0", false}, Case{"abcdefghij", false}, Case{"abcdefghijk", true}}) {
        SCOPED_TRACE(c.unit);
        auto sdk = std::make_shared<engine::AdMediationStandIn>();
        auto network = std::make_shared<ApplovinAdvertisement>(sdk);
        auto s = std::make_shared<ApplovinSettings>();
        s->BannerAdUnitId = c.unit;
        network->Initialize(s, nullptr);
        network->BannerInitialize();
        const auto banner = sdk->Banner(c.unit);
        EXPECT_EQ(banner.has_value(), c.created);
        if (banner) {
            EXPECT_EQ(banner->extraParameters.at("ad_refresh_seconds"), "10");
            EXPECT_EQ(banner->position, s->BannerPosition);
        }
    }
}

TEST_F(ApplovinAdvertisementTest, RevenueIsReportedUnlessNegative) {
    auto sdk = std::make_shared<SilentMediation>();
    auto network = std::make_shared<ApplovinAdvertisement>(sdk);
    auto revenue = std::make_shared<qvtest::RecordingAnalytics>(AnalyticsType::Firebase);
    AnalyticsManager::Instance()->AddImplementation(revenue);
    network->Initialize(applovin, nullptr);
    // -1.0 is dropped while 0.0 and 0.25 pass, so two reports are expected and the first has the
    // value 0.
    for (double value : {-1.0, 0.0, 0.25}) {
        engine::AdInfo info;
        info.kind = engine::AdKind::Rewarded;
        info.adUnitIdentifier = "rewarded-unit";
        info.networkName = "StandInNetwork";
        info.placement = "revive_screen";
        info.revenue = value;
        sdk->listener.onAdRevenuePaid(info);
    }
    Frames(2);
    ASSERT_EQ(revenue->revenues.size(), 2u);
    EXPECT_EQ(revenue->revenues[0].Value, 0.0);
    EXPECT_EQ(revenue->revenues[1].Currency, "USD");
    EXPECT_EQ(revenue->revenues[1].Location, "ca");
    EXPECT_EQ(revenue->revenues[1].Placement, "revive_screen");
    EXPECT_EQ(revenue->revenues[1].MediationNetworkType, MediationNetworkType::ApplovinMax);
    EXPECT_TRUE(analytics->revenues.empty()) << "revenue goes only to the services that take it";
}

} // namespace
