#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/content/ConfigLookup.h"
#include "platform/engine/runtime/Time.h"
#include "services/haptics/AndroidTapticInvoker.h"
#include "services/haptics/ComplexTapticInfo.h"
#include "services/haptics/TapticManager.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "support/SavedServicesFixture.h"

using namespace qv;
using engine::Vibrator;

namespace {

class Haptics : public qvtest::SavedServicesFixture {
protected:
    void ResetStatics() override {
        // Both flags are static; without this a test that switched haptics off would silence the
        // ones after it.
        TapticManagerSaveData::IsEnabled = true;
        TapticManagerSaveData::IsFirstLaunch = true;
    }
    void TearDown() override {
        // The provider is static and its lambda shares ownership of the settings asset, so it is
        // removed before the base fixture shuts down.
        ConfigLookup::SetProvider(nullptr);
        SavedServicesFixture::TearDown();
    }
    // The game scene's settings asset, with haptics off or on at the first launch.
    static void ConfigureDefault(bool enabled) {
        auto config = engine::ScriptableObject::CreateInstance<TapticConfig>();
        config->IsDefaultEnabled = enabled;
        ConfigLookup::SetProvider([config](std::type_index type, const std::string& key) {
            // The asset answers only a request for TapticConfig with an empty key; other lookups
            // get null, as if nothing were configured.
            return type == typeid(TapticConfig) && key.empty() ? config : nullptr;
        });
    }
};

TEST_F(Haptics, EachImpactKindPlaysItsWaveformOrOneShot) {
    using Request = Vibrator::Request;
    // Each request lists durations first and amplitudes second. The compound kinds are built from
    // the simple ones with 20 ms of silence between: Success is Light (20 at 40), a gap (20 at 0),
    // then Heavy (80 at 255). Warning is Heavy then Medium, and Failure is Medium, Medium, Heavy,
    // Light. None and a value outside the enumeration must request nothing.
    const struct {
        ImpactFeedback feedback;
        std::vector<Request> played;
    } cases[] = {
        {ImpactFeedback::Light, {{Vibrator::Kind::Waveform, {0, 20}, {0, 40}, -1}}},
        {ImpactFeedback::Medium, {{Vibrator::Kind::Waveform, {0, 40}, {0, 120}, -1}}},
        {ImpactFeedback::Heavy, {{Vibrator::Kind::Waveform, {0, 80}, {0, 255}, -1}}},
        {ImpactFeedback::Selection, {{Vibrator::Kind::OneShot, {20}, {40}, -1}}},
        {ImpactFeedback::Success, {{Vibrator::Kind::Waveform, {0, 20, 20, 80}, {0, 40, 0, 255}, -1}}},
        {ImpactFeedback::Warning, {{Vibrator::Kind::Waveform, {0, 80, 20, 40}, {0, 255, 0, 120}, -1}}},
        {ImpactFeedback::Failure,
         {{Vibrator::Kind::Waveform, {0, 40, 20, 40, 20, 80, 20, 20}, {0, 120, 0, 120, 0, 255, 0, 40}, -1}}},
        {ImpactFeedback::None, {}},
        {static_cast<ImpactFeedback>(42), {}},
    };
    TapticManager* taptic = TapticManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.feedback));
        // The recorder adds up requests, so it is emptied to leave just those of this case.
        Vibrator::Reset();
        taptic->Impact(c.feedback);
        EXPECT_EQ(Vibrator::Requests(), c.played);
    }
}

TEST_F(Haptics, TheSwitchSilencesEverythingAndIsSavedWithTheNextSave) {
    TapticManager* taptic = TapticManager::Instance();
    taptic->SwitchTapticAvailability();
    EXPECT_FALSE(taptic->CanPlayTaptic());
    taptic->Impact(ImpactFeedback::Heavy);
    // The direct path is tried too, as it does not go through an impact kind and needs the same
    // check of the switch.
    taptic->CustomImpact(100, 50);
    EXPECT_TRUE(Vibrator::Requests().empty());

    QuorvalenSave::Instance()->SaveAll();
    // IsFirstLaunch began as true in ResetStatics; the saved false shows that the first start has
    // used it up.
    EXPECT_EQ(SavedText("TapticPlugin.TapticManagerSaveData"),
              R"({"IsEnabled":false,"IsFirstLaunch":false})");
    // The configured default is the opposite of the saved choice, so a start that wrongly applied
    // it again would turn haptics on.
    ConfigureDefault(true);
    Relaunch();
    EXPECT_FALSE(TapticManager::Instance()->CanPlayTaptic()) << "the first-launch default applies only once";
    TapticManager::Instance()->SwitchTapticAvailability();
    EXPECT_TRUE(TapticManager::Instance()->CanPlayTaptic());
}

TEST_F(Haptics, TheFirstLaunchTakesTheConfiguredDefaultUnlessAnEarlierVersionSavedOne) {
    // In the last two rows the legacy value and the configured default disagree, which shows that
    // the legacy value wins.
    const struct {
        const char* legacy;
        bool configDefault;
        bool enabled;
    } cases[] = {
        {"", false, false}, // fresh install: the asset decides
        {"", true, true},
        {R"({"is_taptic_enabled": false})", true, false}, // migrated off stays off
        {R"({"is_taptic_enabled": true})", false, true},  // migrated on stays on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.legacy) + (c.configDefault ? " default on" : " default off"));
        // Each case must look like a first launch: saved data goes first, then the legacy text and
        // the default are put in place, and the relaunch reads them.
        RemoveAllSaved();
        WriteLegacy(c.legacy);
        ConfigureDefault(c.configDefault);
        Relaunch();
        EXPECT_EQ(TapticManager::Instance()->CanPlayTaptic(), c.enabled);
        // The save data is checked beside the manager's answer, so that the value chosen at first
        // launch is also the one that will be saved.
        EXPECT_EQ(TapticManagerSaveData::IsEnabled, c.enabled);
    }
    // No settings asset at all: haptics start on.
    RemoveAllSaved();
    WriteLegacy("");
    ConfigLookup::SetProvider(nullptr);
    Relaunch();
    EXPECT_TRUE(TapticManager::Instance()->CanPlayTaptic());
}

TEST_F(Haptics, TheApiLevelComesFromTheSystemDescription) {
    // The level is the run of digits after "API-". A space before the digits is accepted, all
    // digits are taken (340, not 34), and a missing marker or missing digits give 0.
    const struct {
        const char* os;
        int level;
    } cases[] = {
        {"Android OS 13 / API-33 (TQ3A.230901.001)", 33},
        {"Android OS 8.0.0 / API-26 (OPR6)", 26},
        {"Android OS 7.1.2 / API-25 (N2G47H)", 25},
        {"Android OS 10 / API- 29", 29},
        {"Android OS 14 / API-340", 340},
        {"Android OS 9", 0},
        {"Android OS 9 / API-x", 0},
        {"Android OS 9 / API-", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AndroidTapticInvoker::ParseSdkVersion(c.os), c.level) << c.os;

    // Below 26, on another platform, or without a level: nothing plays, nothing breaks.
    for (const char* os : {"Android OS 7.1.2 / API-25 (N2G47H)", "Linux 6.1.0-13-amd64", "Android OS"}) {
        SCOPED_TRACE(os);
        engine::SystemInfo::SetOperatingSystem(os);
        // The system text has to be set before the relaunch, so that the new start sees it.
        Relaunch();
        Vibrator::Reset();
        TapticManager::Instance()->Impact(ImpactFeedback::Heavy);
        // The saved switch is still on here; the platform alone makes the answer false.
        EXPECT_FALSE(TapticManager::Instance()->CanPlayTaptic());
        EXPECT_TRUE(Vibrator::Requests().empty());
    }
}

TEST_F(Haptics, CustomImpactsCutToWholeNumbersAndRefuseNonsense) {
    TapticManager* taptic = TapticManager::Instance();
    // The amplitude comes first in the call but second in the request, and fractions are dropped,
    // not rounded: 100.9 and 50.7 give a duration of 50 and an amplitude of 100.
    taptic->CustomImpact(100.9f, 50.7f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    taptic->CustomImpact(nan, 30.f);    // no amplitude: refused by the platform
    taptic->CustomImpact(80.f, nan);    // no duration
    taptic->CustomImpact(1e30f, 1e30f); // clamped, not undefined
    const auto played = Vibrator::Requests();
    // Four calls, two requests: the two with a NaN leave no trace.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], (Vibrator::Request{Vibrator::Kind::OneShot, {50}, {100}, -1}));
    // 1e30 does not fit an integer, so it must be limited before the conversion. The limits seen
    // here are 60000 for the duration and 255 for the amplitude.
    EXPECT_EQ(played[1], (Vibrator::Request{Vibrator::Kind::OneShot, {60000}, {255}, -1}));
}

// The frames (counted from the play's start) on which the vibrator got a request.
struct PatternRun {
    std::vector<int> frames;
    std::vector<Vibrator::Request> requests;
};

// Makes a new asset on each call, so a test may change its elements without affecting another
// pattern.
std::shared_ptr<ComplexTapticInfo> Pattern(std::vector<ComplexTapticElement> elements, bool unscaled = true) {
    auto info = engine::ScriptableObject::CreateInstance<ComplexTapticInfo>();
    info->IsUnscaled = unscaled;
    info->Elements = std::move(elements);
    return info;
}

// These two equal the Light and Heavy rows of the impact table above and have to change with them.
const Vibrator::Request LightTap{Vibrator::Kind::Waveform, {0, 20}, {0, 40}, -1};
const Vibrator::Request HeavyTap{Vibrator::Kind::Waveform, {0, 80}, {0, 255}, -1};

TEST_F(Haptics, APatternPlaysOneElementAFrameOnceItsTimeHasRun) {
    // 60 frames a second: 0.5 s is 30 frames after the start.
    auto pattern = Pattern({{0.f, ImpactFeedback::Light}, {0.f, ImpactFeedback::Light}, {0.5f, ImpactFeedback::Heavy}});
    TapticManager* taptic = TapticManager::Instance();
    // Read before Play, so that a request made inside Play itself would count as frame 0.
    const int start = engine::Time::frameCount();
    const engine::RoutineHandle play = taptic->Play(pattern);
    ASSERT_TRUE(play);
    std::vector<int> frames;
    std::size_t seen = 0;
    // Requests are examined before each step, and several new ones in the same frame add one entry
    // to frames, so three entries prove three separate frames. A request is noted only while the
    // play is still running; the limit of 60 keeps a play that never ends from hanging the test.
    for (int i = 0; i < 60 && !play.IsDone(); ++i) {
        if (Vibrator::Requests().size() > seen) {
            seen = Vibrator::Requests().size();
            frames.push_back(engine::Time::frameCount() - start);
        }
        Frames(1);
    }
    EXPECT_TRUE(play.IsDone());
    EXPECT_EQ(Vibrator::Requests(), (std::vector<Vibrator::Request>{LightTap, LightTap, HeavyTap}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1) << "the two elements at 0 s play on consecutive frames";
    // One frame of slack allows for rounding when frame times are summed up to 0.5 s.
    EXPECT_NEAR(frames[2] - frames[0], 30, 1) << "the third plays half a second after the start";
}

TEST_F(Haptics, TheSameAssetPlayedTwiceAtOnceKeepsTwoPositions) {
    auto pattern = Pattern({{0.f, ImpactFeedback::Light}, {0.25f, ImpactFeedback::Heavy}});
    TapticManager* taptic = TapticManager::Instance();
    const engine::RoutineHandle first = taptic->Play(pattern);
    Frames(6); // the second play starts 0.1 s later
    const engine::RoutineHandle second = taptic->Play(pattern);
    // At 60 frames a second the first play's Heavy is due about frame 15 and the second's about
    // frame 21, counted from the first start, so 60 frames cover both.
    Frames(60);
    EXPECT_TRUE(first.IsDone());
    EXPECT_TRUE(second.IsDone());
    // Each play went through the whole pattern: a shared position would skip elements.
    EXPECT_EQ(Vibrator::Requests(), (std::vector<Vibrator::Request>{LightTap, LightTap, HeavyTap, HeavyTap}));
}

TEST_F(Haptics, StopTapticEndsAPatternAndNothingPlaysWhileHapticsAreOff) {
    TapticManager* taptic = TapticManager::Instance();
    auto pattern = Pattern({{0.f, ImpactFeedback::Light}, {0.2f, ImpactFeedback::Heavy}}, false);
    const engine::RoutineHandle play = taptic->Play(pattern);
    // Three frames are 0.05 s: enough for the Light at 0 s, well before the Heavy at 0.2 s.
    Frames(3);
    taptic->StopTaptic(play);
    // The Heavy would have been due about frame 12, so 30 more frames prove that it was cancelled
    // and not just late.
    Frames(30);
    EXPECT_EQ(Vibrator::Requests(), std::vector<Vibrator::Request>{LightTap});
    taptic->StopTaptic(play); // a second stop, and one of nothing, are harmless
    taptic->StopTaptic({});

    Vibrator::Reset();
    taptic->Vibrate();
    taptic->Play(ComplexTapticElement{0.f, ImpactFeedback::Heavy});
    // No frame has run since the calls, so a single element is played at once and not by a
    // routine.
    EXPECT_EQ(Vibrator::Requests(),
              (std::vector<Vibrator::Request>{{Vibrator::Kind::Plain, {Vibrator::PlainMilliseconds}, {}, -1}, HeavyTap}));

    Vibrator::Reset();
    taptic->SwitchTapticAvailability();
    // With haptics off, Play hands back an empty handle, and the null pattern gets the same
    // answer.
    EXPECT_FALSE(taptic->Play(pattern));
    EXPECT_FALSE(taptic->Play(nullptr));
    taptic->Vibrate();
    taptic->Play(ComplexTapticElement{0.f, ImpactFeedback::Heavy});
    // Gives a routine started by mistake the time to reach the Heavy at 0.2 s.
    Frames(30);
    EXPECT_TRUE(Vibrator::Requests().empty());
}

TEST_F(Haptics, APatternSwitchedOffWhilePlayingGoesSilentAndEnds) {
    TapticManager* taptic = TapticManager::Instance();
    auto pattern = Pattern({{0.f, ImpactFeedback::Light}, {0.1f, ImpactFeedback::Heavy}});
    const engine::RoutineHandle play = taptic->Play(pattern);
    Frames(1);
    taptic->SwitchTapticAvailability();
    // The routine is still waiting for the Heavy at 0.1 s, about frame 6, so it has to cope with a
    // list that shrank beneath it.
    pattern->Elements.clear(); // an editor emptied the asset meanwhile
    Frames(30);
    // Switching off silences the pattern but does not leave its routine running.
    EXPECT_TRUE(play.IsDone());
    EXPECT_EQ(Vibrator::Requests(), std::vector<Vibrator::Request>{LightTap});
}

} // namespace
