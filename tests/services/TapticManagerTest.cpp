#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/content/ConfigLookup.h"
#include "services/haptics/AndroidTapticInvoker.h"
#include "services/haptics/TapticManager.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "support/SavedServicesFixture.h"

using namespace qv;
using engine::Vibrator;

namespace {

class Haptics : public qvtest::SavedServicesFixture {
protected:
    void ResetStatics() override {
        TapticManagerSaveData::IsEnabled = true;
        TapticManagerSaveData::IsFirstLaunch = true;
    }
    void TearDown() override {
        ConfigLookup::SetProvider(nullptr);
        SavedServicesFixture::TearDown();
    }
    // The game scene's settings asset, with haptics off or on at the first launch.
    static void ConfigureDefault(bool enabled) {
        auto config = engine::ScriptableObject::CreateInstance<TapticConfig>();
        config->IsDefaultEnabled = enabled;
        ConfigLookup::SetProvider([config](std::type_index type, const std::string& key) {
            return type == typeid(TapticConfig) && key.empty() ? config : nullptr;
        });
    }
};

TEST_F(Haptics, EachImpactKindPlaysItsWaveformOrOneShot) {
    using Request = Vibrator::Request;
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
    taptic->CustomImpact(100, 50);
    EXPECT_TRUE(Vibrator::Requests().empty());

    QuorvalenSave::Instance()->SaveAll();
    EXPECT_EQ(SavedText("TapticPlugin.TapticManagerSaveData"),
              R"({"IsEnabled":false,"IsFirstLaunch":false})");
    ConfigureDefault(true);
    Relaunch();
    EXPECT_FALSE(TapticManager::Instance()->CanPlayTaptic()) << "the first-launch default applies only once";
    TapticManager::Instance()->SwitchTapticAvailability();
    EXPECT_TRUE(TapticManager::Instance()->CanPlayTaptic());
}

TEST_F(Haptics, TheFirstLaunchTakesTheConfiguredDefaultUnlessAnEarlierVersionSavedOne) {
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
        RemoveAllSaved();
        WriteLegacy(c.legacy);
        ConfigureDefault(c.configDefault);
        Relaunch();
        EXPECT_EQ(TapticManager::Instance()->CanPlayTaptic(), c.enabled);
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
        Relaunch();
        Vibrator::Reset();
        TapticManager::Instance()->Impact(ImpactFeedback::Heavy);
        EXPECT_FALSE(TapticManager::Instance()->CanPlayTaptic());
        EXPECT_TRUE(Vibrator::Requests().empty());
    }
}

TEST_F(Haptics, CustomImpactsCutToWholeNumbersAndRefuseNonsense) {
    TapticManager* taptic = TapticManager::Instance();
    taptic->CustomImpact(100.9f, 50.7f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    taptic->CustomImpact(nan, 30.f);    // no amplitude: refused by the platform
    taptic->CustomImpact(80.f, nan);    // no duration
    taptic->CustomImpact(1e30f, 1e30f); // clamped, not undefined
    const auto played = Vibrator::Requests();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], (Vibrator::Request{Vibrator::Kind::OneShot, {50}, {100}, -1}));
    EXPECT_EQ(played[1], (Vibrator::Request{Vibrator::Kind::OneShot, {60000}, {255}, -1}));
}

} // namespace
