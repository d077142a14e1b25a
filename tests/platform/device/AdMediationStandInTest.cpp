#include <gtest/gtest.h>

#include <atomic>

#include "platform/device/ads/AdMediationStandIn.h"
#include "platform/device/ads/AdPlaceholderView.h"
#include "platform/engine/basics/Log.h"
#include "platform/tasks/MainThread.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/text/Text.h"
#include "DeviceFixture.h"

using namespace engine;

namespace {

class AdStandIn : public qvtest::DeviceFixture {
protected:
    // Every notice as "name:unit[:detail]".
    IAdMediation::Listener Recording() {
        IAdMediation::Listener l;
        // The callbacks write to the fixture's log through this, so the fixture has to outlive any
        // network that holds them.
        l.onSdkInitialized = [this](const AdSdkConfiguration& c) {
            notices.Add(std::string("initialized:") + (c.isSuccessfullyInitialized ? "ok" : c.error) + ":" +
                        c.countryCode);
        };
        l.onAdLoaded = [this](const AdInfo& a) { notices.Add("loaded:" + a.adUnitIdentifier); };
        l.onAdLoadFailed = [this](AdKind, const std::string& unit, const AdError& e) {
            notices.Add("loadFailed:" + unit + ":" + e.message);
        };
        // Records the placement given at show time, while load and failure notices record the
        // unit. A test can so tell two showings of one unit apart.
        l.onAdDisplayed = [this](const AdInfo& a) { notices.Add("displayed:" + a.placement); };
        l.onAdDisplayFailed = [this](const AdInfo& a, const AdError& e) {
            notices.Add("displayFailed:" + a.adUnitIdentifier + ":" + e.message);
        };
        l.onAdClicked = [this](const AdInfo&) { notices.Add("clicked"); };
        l.onAdHidden = [this](const AdInfo&) { notices.Add("hidden"); };
        l.onAdReceivedReward = [this](const AdInfo&, const AdReward&) { notices.Add("reward"); };
        l.onAdRevenuePaid = [this](const AdInfo& a) { notices.Add("revenue:" + a.networkName); };
        return l;
    }

    // Returns once the start has been answered, so the log already holds one notice and later
    // counts begin at 1. The extra 0.1 s carries the clock past the delay.
    std::unique_ptr<AdMediationStandIn> Started(AdMediationStandInSettings settings) {
        auto ads = std::make_unique<AdMediationStandIn>(settings);
        ads->SetListener(Recording());
        ads->SetSdkKey("stand-in-key");
        ads->InitializeSdk();
        Seconds(settings.initialize.delaySeconds + 0.1);
        EXPECT_TRUE(notices.WaitFor(1));
        return ads;
    }

    // Notices then arrive on the main thread while the test steps time, so the log can be read
    // without waiting.
    static AdMediationStandInSettings OnMain() {
        AdMediationStandInSettings s;
        s.callbacksOnWorkerThread = false;
        return s;
    }

    // Keeps the thread of each notice as well as its text. Both the worker and the test use it.
    qvtest::NoticeLog notices;
};

TEST_F(AdStandIn, RewardedAdRunsItsCourseOnTheWorkerThreadAndCallersMarshalToTheMainThread) {
    AdMediationStandInSettings settings; // the real SDK's habit: notices off the main thread
    auto ads = std::make_unique<AdMediationStandIn>(settings);
    std::vector<std::string> onMain; // touched on the main thread only
    // Raised on the worker and read by the test, hence atomic.
    std::atomic<int> offMain{0};
    auto listener = Recording();
    // The recording callback is kept before its slot is overwritten, so the new one can still call
    // it and the reward stays in the log.
    auto record = listener.onAdReceivedReward;
    listener.onAdReceivedReward = [&, record](const AdInfo& a, const AdReward& r) {
        record(a, r);
        if (std::this_thread::get_id() != mainThread) ++offMain;
        // The reward arrives on the worker, which may not touch onMain. Only the posted work does,
        // so the vector needs no lock.
        MainThread::Post([&onMain, this] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            onMain.push_back("granted");
        });
    };
    ads->SetListener(listener);
    ads->SetSdkKey("key");
    ads->InitializeSdk();
    EXPECT_FALSE(ads->IsInitialized());
    // Stepping the clock makes the answer due, but the worker delivers it in its own time. Checks
    // on the outcome therefore wait for the notice first.
    Seconds(1.1);
    ASSERT_TRUE(notices.WaitFor(1));
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(ads->Configuration().countryCode, "ca");

    ads->LoadRewardedAd("rewarded-unit");
    Seconds(1.5);
    EXPECT_FALSE(ads->IsRewardedAdReady("rewarded-unit")) << "ready only after the load delay";
    // 1.5 + 0.6 = 2.1 s in total, so the load delay lies between the two checks.
    Seconds(0.6);
    ASSERT_TRUE(notices.WaitFor(2));
    EXPECT_TRUE(ads->IsRewardedAdReady("rewarded-unit"));

    ads->ShowRewardedAd("rewarded-unit", "get_money");
    EXPECT_FALSE(ads->IsRewardedAdReady("rewarded-unit")) << "a loaded ad is shown once";
    Seconds(0.3);
    // Four notices by now: initialized, loaded, displayed and revenue. Revenue is paid when the ad
    // appears, not when it closes.
    ASSERT_TRUE(notices.WaitFor(4));
    AdOverlay overlay = ads->Overlay();
    EXPECT_TRUE(overlay.visible);
    EXPECT_EQ(overlay.kind, AdKind::Rewarded);
    EXPECT_NE(overlay.text.find("get_money"), std::string::npos);
    // 14.3 s after the show call the ad is still up, and at 15.4 s it has gone.
    Seconds(14.0);
    EXPECT_TRUE(ads->Overlay().visible) << "the placeholder stays up for the ad's duration";
    Seconds(1.1);
    ASSERT_TRUE(notices.WaitFor(6));
    EXPECT_FALSE(ads->Overlay().visible);
    // The reward comes before the hidden notice, so a caller that settles things on hidden already
    // knows whether the reward was earned.
    EXPECT_EQ(notices.Notices(), (std::vector<std::string>{"initialized:ok:ca", "loaded:rewarded-unit",
                                                           "displayed:get_money", "revenue:StandInNetwork",
                                                           "reward", "hidden"}));
    for (auto id : notices.Threads()) EXPECT_NE(id, mainThread);
    EXPECT_EQ(ads->CallbackThread(), notices.Threads().front());
    EXPECT_EQ(offMain.load(), 1);
    Frames(1); // the marshalled work runs at the main thread's next drain at the latest
    EXPECT_EQ(onMain, std::vector<std::string>{"granted"});
}

TEST_F(AdStandIn, InterstitialClosesAfterItsDurationAndARewardedAdClosedEarlyGivesNoReward) {
    auto ads = Started(OnMain());
    ads->LoadInterstitial("inter");
    ads->LoadRewardedAd("rew");
    Seconds(2.1);
    ads->ShowInterstitial("inter", "WinScreen");
    Seconds(0.3);
    EXPECT_TRUE(ads->Overlay().visible);
    ads->ShowRewardedAd("rew", "x"); // a second full-screen ad is refused while one is up
    Frames(1);
    Seconds(5.0);
    EXPECT_FALSE(ads->Overlay().visible);
    // The refused attempt did not use up the loaded ad, so it can be shown now without another
    // load.
    ads->ShowRewardedAd("rew", "revive_screen");
    Seconds(3.0);
    ads->CloseAd();
    // Long enough for the closed ad to have run its full course. A late reward or a second hidden
    // notice would show up in the list below.
    Seconds(15.0);
    auto n = notices.Notices();
    std::vector<std::string> expected = {"initialized:ok:ca", "loaded:inter", "loaded:rew",
                                         "displayed:WinScreen", "revenue:StandInNetwork",
                                         "displayFailed:rew:another ad is on screen", "hidden",
                                         "displayed:revive_screen", "revenue:StandInNetwork", "hidden"};
    EXPECT_EQ(n, expected);
    for (auto id : notices.Threads()) EXPECT_EQ(id, mainThread);
}

TEST_F(AdStandIn, ThePlaceholderIsDrawnOverEverythingAndItsButtonsAreThePlayersTaps) {
    auto ads = Started(OnMain());
    ads->LoadRewardedAd("rew");
    Seconds(2.1);
    ads->ShowRewardedAd("rew", "revive_screen");
    EXPECT_FALSE(ads->Placeholder()) << "not before the ad is on screen";
    Seconds(0.3);
    // The placeholder appears only after the display delay, as a normal scene object whose canvas,
    // texts and buttons can be searched.
    GameObject* view = ads->Placeholder().Get();
    ASSERT_TRUE(view);
    auto* canvas = view->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, AdPlaceholderView::SortingOrder);
    bool namesPlacement = false;
    for (auto* text : view->GetComponentsInChildren<Text>())
        namesPlacement = namesPlacement || text->text.find("revive_screen") != std::string::npos;
    EXPECT_TRUE(namesPlacement);
    auto buttons = view->GetComponentsInChildren<Button>();
    ASSERT_EQ(buttons.size(), 2u); // the panel (a click on the ad) and the close button
    // The order follows the object hierarchy. Moving the panel or the close button within it would
    // swap the two taps.
    buttons[0]->onClick.Invoke();
    buttons[1]->onClick.Invoke(); // closed before the end: no reward
    Frames(1);
    EXPECT_FALSE(ads->Placeholder());
    EXPECT_FALSE(ads->Overlay().visible);
    auto n = notices.Notices();
    // Leaves out the initialized and loaded notices at the front and keeps what followed the show
    // call.
    std::vector<std::string> tail(n.end() - 4, n.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"displayed:revive_screen", "revenue:StandInNetwork", "clicked", "hidden"}));

    ads->LoadInterstitial("inter");
    Seconds(2.1);
    ads->ShowInterstitial("inter", "WinScreen");
    Seconds(0.3);
    // Held as a Ref, which turns empty when the object is destroyed; a raw pointer could not show
    // that.
    Ref<GameObject> second = ads->Placeholder();
    ASSERT_TRUE(second);
    ads.reset(); // the network goes while its ad is up: the placeholder goes with it
    Frames(1);
    EXPECT_FALSE(second);
}

TEST_F(AdStandIn, ANetworkDroppedFromItsWorkerWhileItsAdIsUpTakesThePlaceholderDownOnTheMainThread) {
    auto ads = std::make_shared<AdMediationStandIn>(AdMediationStandInSettings{}); // notices from its worker
    std::mutex m;
    // The second of two owners. The test gives up its own first, which leaves the callback to
    // release the last one.
    std::shared_ptr<AdMediationStandIn> holder = ads;
    std::atomic<bool> mainLetGo{false};
    IAdMediation::Listener l = Recording();
    l.onAdDisplayed = [&](const AdInfo&) {
        // Waits (boundedly) until the main thread has let go, so that this is the last owner.
        for (int i = 0; i < 500 && !mainLetGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::shared_ptr<AdMediationStandIn> last;
        {
            std::lock_guard lock(m);
            // Taken out under the lock but released after it, so the network is not destroyed
            // while the mutex is held.
            last = std::move(holder);
        }
        last.reset();
        notices.Add("gone");
    };
    ads->SetListener(l);
    ads->SetSdkKey("k");
    ads->InitializeSdk();
    Seconds(1.1);
    ASSERT_TRUE(notices.WaitFor(1));
    ads->LoadInterstitial("inter");
    Seconds(2.1);
    ASSERT_TRUE(notices.WaitFor(2));
    ads->ShowInterstitial("inter", "WinScreen");
    Seconds(0.3);
    Ref<GameObject> view = ads->Placeholder();
    ASSERT_TRUE(view);
    ads.reset(); // the listener holds the last reference now
    // Set only after the reset above. The other way round, the worker could let go first and the
    // network would be destroyed on the main thread, which is not the case under test.
    mainLetGo = true;
    ASSERT_TRUE(notices.WaitFor(3));
    EXPECT_EQ(notices.Notices().back(), "gone");
    EXPECT_TRUE(view) << "the worker never touches scene objects";
    // The removal is carried out by the main thread, so frames are stepped until it shows. The
    // bound makes a placeholder that stays up fail the check below.
    for (int i = 0; i < 50 && view; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(view);
}

TEST_F(AdStandIn, FailuresAnswerWithTheirNotice) {
    struct Case {
        const char* name;
        // Changes only the answer under test; the other steps keep their defaults.
        std::function<void(AdMediationStandInSettings&)> script;
        bool setKey;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"start without a key", [](AdMediationStandInSettings&) {}, false, "initialized:no SDK key was set:ca"},
        {"start refused", [](AdMediationStandInSettings& s) { s.initialize = StandInAnswer::Failing(0.5f, "offline"); },
         true, "initialized:offline:ca"},
        {"load fails", [](AdMediationStandInSettings& s) { s.load = StandInAnswer::Failing(0.5f, "no fill"); }, true,
         "loadFailed:u:no fill"},
        {"display fails", [](AdMediationStandInSettings& s) { s.display = StandInAnswer::Failing(0.1f, "broken"); },
         true, "displayFailed:u:broken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices.Clear();
        AdMediationStandInSettings settings = OnMain();
        c.script(settings);
        AdMediationStandIn ads(settings);
        ads.SetListener(Recording());
        if (c.setKey) ads.SetSdkKey("k");
        ads.InitializeSdk();
        Seconds(1.0);
        // Each case goes through load and show even after its start has failed.
        ads.LoadRewardedAd("u");
        Seconds(2.5);
        ads.ShowRewardedAd("u", "p");
        Seconds(1.0);
        auto n = notices.Notices();
        // Steps after a failure send refusals of their own, so the expected notice is searched for
        // and the whole list is not compared.
        EXPECT_NE(std::find(n.begin(), n.end(), c.expected), n.end()) << ::testing::PrintToString(n);
    }
}

TEST_F(AdStandIn, ShowingOrLoadingBeforeTheSdkStartedIsRefused) {
    AdMediationStandIn ads(OnMain());
    ads.SetListener(Recording());
    ads.LoadInterstitial("u");
    ads.ShowInterstitial("u", "p");
    // A refusal arrives as a notice, not as a return value, so a frame is stepped before reading
    // them.
    Frames(1);
    EXPECT_EQ(notices.Notices(), (std::vector<std::string>{"loadFailed:u:the SDK is not initialised",
                                                           "displayFailed:u:no ad is ready for this unit"}));
}

TEST_F(AdStandIn, ASilentNetworkIsEndedByItsTimeOut) {
    AdMediationStandInSettings settings = OnMain();
    // Gives no answer at all, so after 3 s the time-out ends the start. The checks at 2.9 and 3.1
    // s enclose it, and the failure uses the same notice as a normal answer.
    settings.initialize = StandInAnswer::Never(3.f);
    AdMediationStandIn silent(settings);
    silent.SetListener(Recording());
    silent.SetSdkKey("k");
    silent.InitializeSdk();
    Seconds(2.9);
    EXPECT_EQ(notices.Size(), 0u);
    Seconds(0.2);
    EXPECT_EQ(notices.Notices(), std::vector<std::string>{"initialized:timed out:ca"});
    EXPECT_FALSE(silent.IsInitialized());

    notices.Clear();
    settings = OnMain();
    settings.load = StandInAnswer::Never(4.f);
    settings.display = StandInAnswer::After(10.f);
    settings.display.timeoutSeconds = 2.f; // slower than its time-out: the time-out wins
    auto ads = Started(settings);
    ads->LoadInterstitial("slow");
    // One notice so far, the start's. The load times out at 4 s, between this check and the one
    // 0.2 s later.
    Seconds(3.9);
    EXPECT_EQ(notices.Size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(notices.Notices().back(), "loadFailed:slow:timed out");

    auto quick = OnMain();
    quick.display = settings.display;
    // Settings can change after the start. Loading goes back to its default and succeeds, while
    // the slow display stays, so the next failure comes from showing.
    ads->SetSettings(quick);
    ads->LoadInterstitial("slow");
    Seconds(2.1);
    ads->ShowInterstitial("slow", "p");
    Seconds(2.1);
    EXPECT_EQ(notices.Notices().back(), "displayFailed:slow:timed out");
    EXPECT_FALSE(ads->Overlay().visible);
}

TEST_F(AdStandIn, BannerLoadsShowsAndRefreshesAtItsRate) {
    auto ads = Started(OnMain());
    // Creating a banner also starts its load; there is no separate load call.
    ads->CreateBanner("banner-unit-123", BannerPosition::BottomCenter);
    ads->SetBannerBackgroundColor("banner-unit-123", Color(0, 0, 0, 1));
    ads->SetBannerExtraParameter("banner-unit-123", "ad_refresh_seconds", "10");
    ads->SetBannerPlacement("banner-unit-123", "menu");
    Seconds(2.1);
    ads->ShowBanner("banner-unit-123");
    auto view = ads->Banner("banner-unit-123");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->loaded);
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->position, BannerPosition::BottomCenter);
    EXPECT_EQ(view->background, Color(0, 0, 0, 1));
    // Loaded by 2.1 s, the banner waits 10 s and then takes about 2 more to load again, which
    // makes two loads. The first one finished while the banner was hidden and earned nothing, so
    // there is one revenue notice.
    Seconds(12.1); // the refresh: another load, with an impression while visible
    auto n = notices.Notices();
    EXPECT_EQ(std::count(n.begin(), n.end(), "loaded:banner-unit-123"), 2);
    EXPECT_EQ(std::count(n.begin(), n.end(), "revenue:StandInNetwork"), 1);
    ads->HideBanner("banner-unit-123");
    EXPECT_FALSE(ads->Banner("banner-unit-123")->visible);
    EXPECT_FALSE(ads->Banner("never-created"));
}

TEST_F(AdStandIn, DestroyingTheNetworkInsideItsOwnWorkerCallbackIsSafe) {
    auto ads = std::make_shared<AdMediationStandIn>(AdMediationStandInSettings{});
    std::mutex m;
    std::shared_ptr<AdMediationStandIn> holder = ads;
    IAdMediation::Listener l;
    l.onSdkInitialized = [&](const AdSdkConfiguration&) {
        std::shared_ptr<AdMediationStandIn> last;
        {
            std::lock_guard lock(m);
            last = std::move(holder);
        }
        // The lock has been released by now, so the network's destructor runs without it.
        last.reset(); // the last owner lets go from the SDK's own thread
        notices.Add("gone");
    };
    ads->SetListener(l);
    ads->SetSdkKey("k");
    ads->InitializeSdk();
    ads->LoadRewardedAd("u"); // refused later: the network is gone by then
    // Done before the clock moves, so when the start is answered the callback holds the only
    // owner.
    ads.reset();
    Seconds(1.2);
    EXPECT_TRUE(notices.WaitFor(1));
    // Gives work queued before the destruction time to come due. The log must still hold its
    // single entry.
    Seconds(1.0);
    EXPECT_EQ(notices.Notices(), std::vector<std::string>{"gone"});
}

} // namespace
