#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/consent/ConsentStandIn.h"
#include "platform/engine/basics/Log.h"
#include "DeviceFixture.h"

using namespace engine;

namespace {

class ConsentSdkStandIn : public qvtest::DeviceFixture {
protected:
    static ConsentOptions Options(std::string settingsId = "settings-1") {
        ConsentOptions o;
        o.settingsId = std::move(settingsId);
        return o;
    }
    // Initialises and records the answer ("ready" or "error:<why>") with its status.
    void Initialize(ConsentStandIn& sdk) {
        sdk.Initialize(
            [this](const ConsentReadyStatus& s) {
                // Written before the notice: Add() and WaitFor() take the same mutex, so a thread
                // that has seen "ready" also sees the complete status. The other way round it
                // could read a half-copied one.
                status = s;
                notices.Add("ready");
            },
            [this](const std::string& e) { notices.Add("error:" + e); });
    }
    void ShowLayer(ConsentStandIn& sdk) {
        sdk.ShowFirstLayer([this](const ConsentResponse& r) {
            response = r;
            notices.Add("response:" + std::to_string(static_cast<int>(r.userInteraction)));
        });
    }
    static int Granted(const std::vector<ServiceConsent>& consents) {
        int n = 0;
        for (const auto& c : consents) n += c.status ? 1 : 0;
        return n;
    }

    qvtest::NoticeLog notices;
    ConsentReadyStatus status;
    ConsentResponse response;
};

TEST_F(ConsentSdkStandIn, FirstStartCollectsConsentOnTheWorkerThreadAndTheAnswerIsKeptForTheNextStart) {
    {
        ConsentStandIn sdk; // answers from its bridge's thread, like the real SDK
        ASSERT_TRUE(sdk.CallbacksOffMainThread());
        sdk.Configure(Options());
        Initialize(sdk);
        // 1.0 s and then 0.6 s are 60 and 36 frames, so the default initialisation delay has to
        // end after frame 60 and by frame 96.
        Seconds(1.0);
        EXPECT_FALSE(sdk.IsInitialized()) << "it takes its time";
        EXPECT_EQ(notices.Size(), 0u);
        Seconds(0.6);
        ASSERT_TRUE(notices.WaitFor(1));
        EXPECT_TRUE(sdk.IsInitialized());
        // Texts and thread ids are appended under one lock, so index 0 in both lists belongs to
        // the same notice.
        EXPECT_NE(notices.Threads()[0], mainThread);
        EXPECT_EQ(sdk.CallbackThread(), notices.Threads()[0]);
        EXPECT_TRUE(status.shouldCollectConsent);
        EXPECT_EQ(status.location.countryCode, "DE");
        EXPECT_EQ(status.location.regionCode, "DE-BE");
        EXPECT_TRUE(status.location.isBannerRequired);
        ASSERT_EQ(status.consents.size(), 3u);
        EXPECT_EQ(Granted(status.consents), 0);

        ShowLayer(sdk);
        EXPECT_TRUE(sdk.LayerShowing());
        Seconds(2.1);
        ASSERT_TRUE(notices.WaitFor(2));
        EXPECT_FALSE(sdk.LayerShowing());
        EXPECT_EQ(response.userInteraction, ConsentInteraction::AcceptAll);
        EXPECT_EQ(Granted(response.consents), 3);
        EXPECT_FALSE(response.controllerId.empty());
    }
    // Without this the first instance's two notices would satisfy WaitFor(1) below before the new
    // one has answered.
    notices.Clear();
    ConsentStandIn next;
    next.Configure(Options());
    Initialize(next);
    Seconds(1.6);
    ASSERT_TRUE(notices.WaitFor(1));
    EXPECT_FALSE(status.shouldCollectConsent) << "the SDK keeps the answer on the device";
    EXPECT_EQ(Granted(status.consents), 3);
}

TEST_F(ConsentSdkStandIn, InitialisationFailsOrTimesOutAtTheOptionsTimeOut) {
    struct Case {
        const char* name;
        std::string settingsId;
        StandInAnswer answer;
        // The answer must be there at this moment but not yet 0.2 s earlier: 0.6 checks at 0.4 s
        // and 0.6 s, around a delay of 0.5 s.
        double answeredBy; // seconds
        std::string expected;
    };
    const Case cases[] = {
        {"no settings id", "", StandInAnswer::After(0.5f), 0.6, "error:the settings id is missing"},
        {"refused", "settings-1", StandInAnswer::Failing(0.5f, "network error"), 0.6, "error:network error"},
        // Silent for ever: the SDK's own 10 s initialisation time-out answers, not the 30 s default.
        {"silent", "settings-1", StandInAnswer::Never(30.f), 10.1, "error:timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices.Clear();
        ConsentStandInSettings settings;
        settings.initialize = c.answer;
        // With callbacks on the main thread the notices are complete once Seconds() returns, so
        // exact comparisons need no waiting.
        settings.callbacksOnWorkerThread = false;
        ConsentStandIn sdk(settings);
        sdk.Configure(Options(c.settingsId));
        Initialize(sdk);
        Seconds(c.answeredBy - 0.2);
        EXPECT_EQ(notices.Size(), 0u);
        Seconds(0.2);
        ASSERT_EQ(notices.Notices(), std::vector<std::string>{c.expected});
        EXPECT_FALSE(sdk.IsInitialized());
    }
}

TEST_F(ConsentSdkStandIn, FirstLayerAnswersEveryRequestAndOnlyARealAnswerIsStored) {
    ConsentStandInSettings settings;
    settings.callbacksOnWorkerThread = false;
    settings.player = StandInAnswer::Never(5.f); // the player ignores the layer
    ConsentStandIn sdk(settings);
    ShowLayer(sdk);
    ASSERT_EQ(notices.Notices(), std::vector<std::string>{"response:3"})
        << "no layer before the SDK is initialised: answered at once without interaction";
    EXPECT_EQ(sdk.LayersShown(), 0);

    sdk.Configure(Options());
    Initialize(sdk);
    Seconds(1.6);
    notices.Clear();
    ShowLayer(sdk);
    ShowLayer(sdk); // a second request while the first layer shows
    // Only the second request has been answered here, at once and without interaction; the first
    // still waits for its layer.
    EXPECT_EQ(notices.Notices(), std::vector<std::string>{"response:3"});
    // 4.8 s and then 0.3 s straddle the 5 s limit given to Never() above.
    Seconds(4.8);
    EXPECT_TRUE(sdk.LayerShowing());
    Seconds(0.3);
    EXPECT_EQ(notices.Notices(), (std::vector<std::string>{"response:3", "response:3"}))
        << "the time-out ends the wait of a player who never answers";
    EXPECT_EQ(Granted(sdk.StoredConsents()), 0);

    notices.Clear();
    ShowLayer(sdk);
    // Answer() calls back before it returns, so the notice can be checked without running a frame.
    EXPECT_TRUE(sdk.Answer(ConsentInteraction::DenyAll));
    EXPECT_FALSE(sdk.Answer(ConsentInteraction::AcceptAll)) << "the layer is gone";
    EXPECT_EQ(notices.Notices(), std::vector<std::string>{"response:1"});
    Seconds(5.5);
    EXPECT_EQ(notices.Size(), 1u) << "the answered layer's time-out does not answer again";

    notices.Clear();
    Initialize(sdk); // initialised already: the status at once, now with the answer
    EXPECT_EQ(notices.Notices(), std::vector<std::string>{"ready"});
    EXPECT_FALSE(status.shouldCollectConsent);
}

TEST_F(ConsentSdkStandIn, ClearingTheUserDataForgetsTheAnswerUnlessItFails) {
    ConsentStandInSettings settings;
    settings.callbacksOnWorkerThread = false;
    settings.player = StandInAnswer::After(0.1f);
    {
        ConsentStandIn sdk(settings);
        sdk.Configure(Options());
        Initialize(sdk);
        Seconds(1.6);
        ShowLayer(sdk);
        Seconds(0.2);
        ASSERT_EQ(Granted(sdk.StoredConsents()), 3);

        settings.clearUserData = StandInAnswer::Failing(0.2f, "storage locked");
        sdk.SetSettings(settings);
        sdk.ClearUserData([this] { notices.Add("cleared"); }, [this](const std::string& e) { notices.Add("error:" + e); });
        Seconds(0.3);
        // The log still holds "ready" and the layer's response, so only the newest notice is
        // looked at.
        EXPECT_EQ(notices.Notices().back(), "error:storage locked");
        EXPECT_EQ(Granted(sdk.StoredConsents()), 3);

        settings.clearUserData = StandInAnswer::After(0.2f);
        sdk.SetSettings(settings);
        sdk.ClearUserData([this] { notices.Add("cleared"); }, [this](const std::string& e) { notices.Add("error:" + e); });
        Seconds(0.3);
        EXPECT_EQ(notices.Notices().back(), "cleared");
        EXPECT_EQ(Granted(sdk.StoredConsents()), 0);
    }
    // A fresh instance on the same folder has to ask again, so clearing must reach the stored
    // answer and not only the first instance's memory.
    ConsentStandIn next(settings);
    next.Configure(Options());
    Initialize(next);
    Seconds(1.6);
    EXPECT_TRUE(status.shouldCollectConsent);
}

TEST_F(ConsentSdkStandIn, ABrokenStoreFileIsLoggedAndAGoneSdkAnswersNothing) {
    std::filesystem::create_directories(folder / "device");
    // An array that is never closed, hence invalid JSON. The temporary stream closes at the end of
    // the statement, so the text is on disk before the constructor below reads it.
    std::ofstream(folder / "device" / "consent.json") << "[1, 2";
    LogCapture capture;
    auto sdk = std::make_unique<ConsentStandIn>();
    EXPECT_EQ(capture.Count(LogLevel::Error, "consent.json"), 1);
    sdk->Configure(Options());
    Initialize(*sdk);
    // Still short of the default initialisation delay, which the first test shows to be over 1 s.
    Seconds(0.5);
    sdk.reset(); // destroyed with its answer still due
    Seconds(2.0);
    // The two seconds of frames pass the moment the answer was due; the 100 ms of real time then
    // leave room for a late worker thread.
    EXPECT_FALSE(notices.WaitFor(1, std::chrono::milliseconds(100)));
}

} // namespace
