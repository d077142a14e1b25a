// The consent flow with the pack's consent settings, window and texts, against the consent
// SDK's stand-in (answering from its worker thread) or an SDK that never answers.

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/DeviceServices.h"
#include "platform/device/analytics/AppAnalyticsStandIn.h"
#include "platform/device/consent/ConsentStandIn.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/render/SystemInfo.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/controls/Button.h"
#include "services/consent/ConsentSettingsExts.h"
#include "services/consent/UserConsentContext.h"
#include "services/consent/UserConsentManager.h"
#include "services/consent/UserConsentSettings.h"
#include "services/consent/steps/ConsentSteps.h"
#include "services/consent/window/GDPRWindowController.h"
#include "support/ContentPackBoot.h"

using namespace qv;
using UCM::GDPRWindowController;

namespace {

// A consent SDK whose bridge never calls back: no ready status, no error.
class SilentConsentSdk : public engine::IConsentSdk {
public:
    bool CallbacksOffMainThread() const override { return true; }
    void Configure(const engine::ConsentOptions&) override {}
    // Keeps the ready callback without calling it and drops the error callback, so the caller
    // hears nothing and only its own time-out can move it on.
    void Initialize(std::function<void(const engine::ConsentReadyStatus&)> ready, std::function<void(const std::string&)>) override {
        _kept = std::move(ready);
    }
    // Set at once, as some bridges do, though no status ever comes.
    bool IsInitialized() const override { return true; }
    // Counts the request and never answers it. The silent SDK test expects this count to stay at
    // 0.
    void ShowFirstLayer(std::function<void(const engine::ConsentResponse&)>) override { ++layers; }
    void ClearUserData(std::function<void()>, std::function<void(const std::string&)>) override {}
    int layers = 0;

private:
    // Whatever the callback captured stays alive as long as this object does.
    std::function<void(const engine::ConsentReadyStatus&)> _kept;
};

// Each test installs a consent SDK, starts the flow and then ticks the engine until something is
// seen. The flow moves on only while frames run, so a test that stops ticking also stops the flow.
class ConsentFlow : public qvtest::ContentPackBoot {
protected:
    ConsentFlow() : ContentPackBoot("qv_consentflow") {}

    void SetUp() override {
        ContentPackBoot::SetUp();
        engine::SettingsStore::Reload(); // the fresh data folder's (none)
        // Fixes the language, so the window's texts do not depend on the machine running the
        // tests.
        engine::SystemInfo::SetDeviceLocale("en-US");
        engine::Log::SetMinimumLevel(engine::LogLevel::Info); // the flow's lines are information
    }
    // Log level and locale are set through static calls and would reach into later tests, so both
    // are put back before the base class takes its part down.
    void TearDown() override {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine::SystemInfo::ResetToHost();
        ContentPackBoot::TearDown();
    }

    // A fresh start on the same data: a new engine (its services and singletons new), the
    // settings store read again.
    void Restart() {
        // The old engine is destroyed before the new one is built. A single assignment would
        // construct the new engine while the old one and its singletons were still alive.
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{});
        engine::SettingsStore::Reload();
    }
    std::shared_ptr<engine::ConsentStandIn> StandIn(const std::string& country = "DE",
                                                    engine::StandInAnswer player = engine::StandInAnswer::After(2.f)) {
        engine::ConsentStandInSettings settings;
        settings.countryCode = country;
        settings.player = player;
        auto sdk = std::make_shared<engine::ConsentStandIn>(settings);
        engine::DeviceServices::SetConsent(sdk);
        return sdk;
    }
    // Starts the flow; the flag goes up when it calls back.
    std::shared_ptr<bool> Start() {
        // The callback shares ownership of the flag, so a flow that finishes after the test has
        // left its scope still writes to a living bool.
        auto finished = std::make_shared<bool>(false);
        UserConsentManager::Instance()->StartFlow([finished] { *finished = true; });
        return finished;
    }
    // Presses the button the way a player would, through its click event. Without a window or a
    // button it answers false, so a test fails at its assertion and does not follow a null
    // pointer.
    static bool Accept() {
        GDPRWindowController* window = GDPRWindowController::Current();
        if (!window || !window->AcceptButton()) return false;
        window->AcceptButton()->onClick.Invoke();
        return true;
    }
    static bool Has(const char* key) { return engine::SettingsStore::HasKey(key); }
    // Measures by the engine's clock, not by a number of frames. The limit of 20000 frames ends
    // the loop should that clock stand still, in which case less time has passed than was asked
    // for.
    int RunSeconds(float seconds) {
        const float until = engine::Time::realtimeSinceStartup() + seconds;
        int frames = 0;
        while (engine::Time::realtimeSinceStartup() < until && frames < 20000) {
            engine->Tick();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ConsentFlow, FirstStartInACmpCountryStoresBothAnswersAndTheSecondStartAsksNothing) {
    {
        // The inner block ends the first run's log capture and SDK handle before Restart(), so the
        // checks after it read only the second start's lines and layer count.
        auto sdk = StandIn("DE");
        engine::LogCapture log;
        auto finished = Start();
        ASSERT_TRUE(RunUntil([] { return GDPRWindowController::Current() != nullptr; }, 30)) << "the GDPR step comes first";
        RunSeconds(5.f);
        EXPECT_FALSE(*finished) << "the flow waits for the player's own answer";
        EXPECT_EQ(sdk->LayersShown(), 0) << "the consent layer waits behind the window";
        ASSERT_TRUE(Accept());
        ASSERT_TRUE(RunUntil([&] { return *finished; }, 2000));
        EXPECT_EQ(sdk->LayersShown(), 1);
        // The two steps store their answers under separate keys: "cons" for the GDPR window and
        // "conscmp" for the consent layer. A later start looks at them to decide what to skip.
        EXPECT_EQ(engine::SettingsStore::GetInt("cons"), 1);
        EXPECT_EQ(engine::SettingsStore::GetInt("conscmp"), 1);
        EXPECT_FALSE(Has("consatt"));
        EXPECT_TRUE(UserConsentManager::GdprConsent());
        // The same three consents are looked for in the log of the second start, where they have
        // to come from the SDK without a layer.
        EXPECT_EQ(UserConsentManager::Instance()->Context()->CmpConsents.size(), 3u);
        EXPECT_TRUE(UserConsentManager::Instance()->NeedShowCmpButton()) << "the settings entry may reopen the layer";
        EXPECT_TRUE(log.Contains("GDPR consent received!"));
        EXPECT_TRUE(log.Contains("UCM flow finished!"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(GDPRWindowController::Current(), nullptr) << "the window went with the accept";
    }
    Restart();
    auto sdk = StandIn("DE");
    engine::LogCapture log;
    auto finished = Start();
    // Collected over all frames: a window that opened and closed again before the flow finished
    // would escape a single check at the end.
    bool windowSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        windowSeen = windowSeen || GDPRWindowController::Current() != nullptr;
        return *finished;
    }, 600));
    EXPECT_FALSE(windowSeen);
    EXPECT_EQ(sdk->LayersShown(), 0) << "the SDK kept the answer: nothing to collect";
    EXPECT_TRUE(log.Contains("Found GDPR consent, skip the step."));
    EXPECT_TRUE(log.Contains("CMP consents received 3"));
}

TEST_F(ConsentFlow, OutsideTheCmpCountriesTheLayerIsSkippedAndTheAnalyticsConsentsGranted) {
    // Stored before Start(), so the GDPR step finds its answer and the test reaches the CMP step
    // without a window to accept.
    engine::SettingsStore::SetInt("cons", 1);
    engine::SettingsStore::Save(); // the window was accepted before
    StandIn("CA");
    engine::LogCapture log;
    auto finished = Start();
    // The clock is read once the skip line appears. Measuring from Start() would also count the
    // time the SDK took to answer.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Skip CMP step!"); }, 600)) << "the SDK answered";
    const float skippedAt = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 600));
    // The line is noticed only between frames, slightly after it was logged, so the measured pause
    // can come out a little short: 0.48 still passes. The upper limit of 0.6 would catch a pause
    // that ran twice.
    EXPECT_GE(engine::Time::realtimeSinceStartup() - skippedAt, 0.5f - 0.02f) << "the half-second pause";
    EXPECT_LE(engine::Time::realtimeSinceStartup() - skippedAt, 0.6f);
    EXPECT_TRUE(log.Contains("Skip CMP step! User region is not in CMP regions: CA"));
    EXPECT_FALSE(Has("conscmp"));
    // The cast gives null if another analytics implementation is installed; the assertion after it
    // stops the test before the pointer is used.
    auto analytics = std::dynamic_pointer_cast<engine::AppAnalyticsStandIn>(engine::DeviceServices::AppAnalytics());
    ASSERT_NE(analytics, nullptr);
    const auto consent = analytics->Consent();
    // Checked before the loop, which would pass without testing anything on an empty map.
    ASSERT_EQ(consent.size(), 4u);
    for (const auto& [type, status] : consent) EXPECT_EQ(status, engine::AnalyticsConsentStatus::Granted) << static_cast<int>(type);
    EXPECT_FALSE(UserConsentManager::Instance()->NeedShowCmpButton()) << "not a CMP country, never shown";
}

TEST_F(ConsentFlow, ASilentSdkEndsTheCmpStepAfterItsTimeOutAndTheFlowFinishes) {
    engine::SettingsStore::SetInt("cons", 1);
    engine::SettingsStore::Save();
    // This SDK claims to be initialized but never delivers a status. A flow that trusted the claim
    // would open a layer and wait for an answer that never comes.
    auto sdk = std::make_shared<SilentConsentSdk>();
    engine::DeviceServices::SetConsent(sdk);
    engine::LogCapture log;
    const float startedAt = engine::Time::realtimeSinceStartup();
    auto finished = Start();
    // The limit here is only a ceiling against hanging. The real check is the time taken, which
    // may exceed the step's own limit by up to a second for the rest of the flow.
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 60 * 30));
    const float took = engine::Time::realtimeSinceStartup() - startedAt;
    EXPECT_GE(took, UCM::CmpStep::MaxTimeWaitingCmp);
    EXPECT_LE(took, UCM::CmpStep::MaxTimeWaitingCmp + 1.f);
    EXPECT_TRUE(log.Contains("CMP step skipped because of timeout."));
    EXPECT_EQ(sdk->layers, 0) << "the SDK's own flag is not taken for its status";
    // Running out of time stores no answer, just as leaving the layer does in the next test.
    EXPECT_FALSE(Has("conscmp"));
}

TEST_F(ConsentFlow, ALayerLeftWithoutAnAnswerIsAskedAgainAtTheNextStart) {
    engine::SettingsStore::SetInt("cons", 1);
    engine::SettingsStore::Save();
    // This player never answers, yet the flow must still finish, with neither a stored key nor any
    // collected consents.
    StandIn("DE", engine::StandInAnswer::Never(3.f));
    engine::LogCapture log;
    auto finished = Start();
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 60 * 10));
    EXPECT_FALSE(Has("conscmp")) << "no interaction is no answer";
    EXPECT_TRUE(UserConsentManager::Instance()->Context()->CmpConsents.empty());
    Restart();
    auto sdk = StandIn("DE");
    finished = Start();
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 60 * 10));
    EXPECT_EQ(sdk->LayersShown(), 1) << "asked again";
    EXPECT_TRUE(Has("conscmp"));
}

TEST_F(ConsentFlow, TheGdprWindowFromTheSettingsOnlyInformsAndTheCmpEntryAllowsOneLayerAtATime) {
    // One round without a stored consent and one with it, to show that accepting from the settings
    // neither creates the key nor removes it.
    for (const bool storedBefore : {false, true}) {
        SCOPED_TRACE(storedBefore);
        if (storedBefore)
            engine::SettingsStore::SetInt("cons", 1);
        else
            engine::SettingsStore::DeleteKey("cons");
        std::vector<bool> activity;
        // The event is reached through a static accessor and the handler writes into a vector
        // local to this round, so it is unsubscribed by its token before the round ends. Left in
        // place, it would write into a destroyed vector.
        const auto token = RavoGdprCommonSettingsExt::OnSwitchGdprActivityEvent().Subscribe([&](bool on) { activity.push_back(on); });
        RavoGdprCommonSettingsExt gdpr;
        EXPECT_TRUE(gdpr.State());
        gdpr.Action();
        ASSERT_TRUE(RunUntil([] { return GDPRWindowController::Current() != nullptr; }, 30));
        ASSERT_TRUE(Accept());
        Frames(3);
        RavoGdprCommonSettingsExt::OnSwitchGdprActivityEvent().Unsubscribe(token);
        // Exactly one "on" and one "off": the activity is raised when the window is asked for and
        // lowered once it has gone.
        EXPECT_EQ(activity, (std::vector<bool>{true, false}));
        EXPECT_EQ(Has("cons"), storedBefore) << "accepting from the settings changes nothing stored";
        EXPECT_EQ(GDPRWindowController::Current(), nullptr);
    }

    // The player's own answer is set far off, so the answers given by hand below come first. The
    // last round left "cons" stored, so this flow passes the GDPR step without a window.
    auto sdk = StandIn("DE", engine::StandInAnswer::After(30.f));
    RavoCMPCommonSettingsExt cmp;
    EXPECT_FALSE(cmp.State()) << "hidden until the flow has the SDK's status";
    auto finished = Start();
    ASSERT_TRUE(RunUntil([] { return UserConsentManager::Instance()->Context()->CmpReadyStatus.has_value(); }, 600));
    // Having the status does not yet mean the layer is up; the answer is given only once it shows.
    ASSERT_TRUE(RunUntil([&] { return sdk->LayerShowing(); }, 60));
    sdk->Answer(engine::ConsentInteraction::AcceptAll);
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 60));
    EXPECT_TRUE(cmp.State());
    // Opened after the flow has finished, so it counts only what the two presses below write.
    engine::LogCapture log;
    // Both presses fall in the same frame. The first is still preparing its layer when the second
    // comes, so the guard has to cover the preparation too; the second press is turned away with
    // one line in the log.
    cmp.Action();
    cmp.Action();
    Frames(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Another instance of settings is showing, or preparing to show!"), 1);
    EXPECT_TRUE(sdk->LayerShowing());
    // One layer from the flow and one from the settings; a 3 would mean that the second press got
    // through.
    EXPECT_EQ(sdk->LayersShown(), 2);
    sdk->Answer(engine::ConsentInteraction::DenyAll);
    // The stand-in answers on its own thread; wait for the answer itself, not a fixed number of frames.
    EXPECT_TRUE(RunUntil([&] { return log.Contains("Waiting for CMP consent is done."); }, 600));
}

} // namespace
