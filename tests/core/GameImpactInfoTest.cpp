/*
 * Checks the feedback played for a game impact: a haptic and a sound behind an optional throttle
 * by key. An impact reaches its services through a cache that is created on first use and asks
 * installed sources for the sound system and the texts settings. The fixture installs sources that
 * count their reads and the sounds played, while haptics are counted from the vibrator's list of
 * requests. The cache keeps what it has read, so a test that wants another source has to set it
 * before the first impact.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/content/ConfigCacheManager.h"
#include "core/singletons/DelayManager.h"
#include "core/singletons/MulticallLockerManager.h"
#include "core/content/ScriptableImpactInfo.h"
#include "core/text/TextsSettings.h"
#include "core/time/TimeUtils.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/reflect/Serializer.h"
#include "services/haptics/TapticManager.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "support/SavedServicesFixture.h"

using namespace qv;

namespace {

class ImpactFeedback_ : public qvtest::SavedServicesFixture {
protected:
    void ResetStatics() override {
        TapticManagerSaveData::IsEnabled = true;
        TapticManagerSaveData::IsFirstLaunch = true;
    }
    void SetUp() override {
        SavedServicesFixture::SetUp();
        ConfigCacheManager::SetSfxAudioSystemSource([this] {
            ++sfxSourceReads;
            // Counts a sound whatever unit it is given, null included, so the tests can pass no
            // unit at all.
            return SfxAudioSystemLink([this](const std::shared_ptr<AudioSystemUnit>&) { ++sounds; });
        });
        ConfigCacheManager::SetTextsSettingsSource([this] { return texts; });
        QuorvalenSave::Instance();
    }
    void TearDown() override {
        // The sources capture this fixture, so they have to be removed before it is gone.
        ConfigCacheManager::SetSfxAudioSystemSource(nullptr);
        ConfigCacheManager::SetTextsSettingsSource(nullptr);
        SavedServicesFixture::TearDown();
    }
    static std::size_t Haptics() { return engine::Vibrator::Requests().size(); }

    std::shared_ptr<TextsSettings> texts = std::make_shared<TextsSettings>();
    int sfxSourceReads = 0;
    int sounds = 0;
};

TEST_F(ImpactFeedback_, TheFirstImpactCreatesTheCachedServicesOnce) {
    // The test shows that an impact creates the services, which means nothing if an earlier test
    // left one behind.
    ASSERT_FALSE(ConfigCacheManager::HasInstance());
    ASSERT_FALSE(TapticManager::HasInstance());
    ASSERT_FALSE(MulticallLockerManager::HasInstance());
    GameImpactInfo impact(ImpactFeedback::Light, nullptr);
    EXPECT_TRUE(impact.Impact());
    const ConfigCacheManager* cache = ConfigCacheManager::Instance();
    EXPECT_TRUE(TapticManager::HasInstance());
    EXPECT_TRUE(MulticallLockerManager::HasInstance());
    EXPECT_EQ(cache->DelayManager(), DelayManager::Instance());
    EXPECT_EQ(cache->TextsSettings(), texts.get());
    EXPECT_TRUE(cache->SfxAudioSystem()->IsLinked());
    impact.Impact();
    EXPECT_EQ(sfxSourceReads, 1) << "looked up once and kept";
}

TEST_F(ImpactFeedback_, TheDefaultThrottleNeverLocks) {
    // No throttle is given, so three calls within one frame all play.
    GameImpactInfo impact(ImpactFeedback::Medium, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(impact.Impact());
    EXPECT_EQ(Haptics(), 3u);
    EXPECT_EQ(sounds, 3);
}

TEST_F(ImpactFeedback_, AKeyedThrottlePlaysOncePerLockPeriodInRealTime) {
    GameImpactInfo coin(ImpactFeedback::Light, nullptr, {"coin_arrived", 0.05f});
    GameImpactInfo other(ImpactFeedback::Light, nullptr, {"piece_broken", 0.05f});
    EXPECT_TRUE(coin.Impact());
    EXPECT_FALSE(coin.Impact()) << "same frame, same key";
    EXPECT_TRUE(other.Impact()) << "keys lock separately";
    // One haptic from each key; the second coin call was turned away before it reached either
    // half.
    EXPECT_EQ(Haptics(), 2u);
    EXPECT_EQ(sounds, 2) << "a throttled call plays neither";

    engine::Time::SetTimeScale(0); // the lock counts real time, not game time
    // 0.06 seconds is just past the lock of 0.05. With the time scale at zero, a lock on game time
    // would never open.
    Clock().SetNextFrameDuration(0.06);
    Frames(1);
    EXPECT_TRUE(coin.Impact());
    engine::Time::SetTimeScale(1);
}

TEST_F(ImpactFeedback_, EachHalfPlaysWhenTheOtherIsOff) {
    GameImpactInfo impact(ImpactFeedback::Heavy, nullptr);
    // Flips the setting, which ResetStatics left on, so haptics are off from here.
    TapticManager::Instance()->SwitchTapticAvailability();
    // The result says that the throttle let the call through, not that both halves played.
    EXPECT_TRUE(impact.Impact());
    EXPECT_EQ(Haptics(), 0u);
    EXPECT_EQ(sounds, 1) << "haptics off still plays the sound";
}

TEST_F(ImpactFeedback_, WithoutASoundSystemTheHapticStillPlays) {
    ConfigCacheManager::SetSfxAudioSystemSource(nullptr);
    GameImpactInfo impact(ImpactFeedback::Heavy, nullptr);
    EXPECT_TRUE(impact.Impact());
    EXPECT_EQ(Haptics(), 1u);
    // The cache still hands out a link object, only one that is not linked, so callers need not
    // check for null.
    EXPECT_FALSE(ConfigCacheManager::Instance()->SfxAudioSystem()->IsLinked());
}

TEST_F(ImpactFeedback_, AnImpactAssetReadsItsRecordFromContent) {
    auto asset = engine::ScriptableObject::CreateInstance<ScriptableImpactInfo>();
    engine::ReadContext context("impact.asset.json");
    const auto json = nlohmann::json::parse(
        R"({"_impactInfo": {"_taptic": 4, "_multicall": {"Key": "chest_open", "LockTime": 0.2}}})");
    ASSERT_TRUE(engine::Serializer::ReadObject(*asset, json, context)) << context.FirstError();
    EXPECT_EQ(asset->ImpactInfo().Taptic(), ImpactFeedback::Success);
    EXPECT_EQ(asset->ImpactInfo().Multicall().Key, "chest_open");
    // Both calls fall in one frame and share the key with its lock of 0.2 seconds, so a single
    // haptic shows that the throttle was read from the asset.
    asset->Impact();
    asset->Impact();
    ASSERT_EQ(Haptics(), 1u);
    EXPECT_EQ(engine::Vibrator::Requests()[0].kind, engine::Vibrator::Kind::Waveform);
}

TEST_F(ImpactFeedback_, TimeTextsNameTheirUnitsFromTheCachedTextsSettings) {
    engine::LocalizationManager::Reset();
    // A language store that keeps nothing, so the test neither reads nor changes a language choice
    // saved elsewhere.
    engine::LocalizationManager::SetLanguageStore([] { return std::string(); }, [](const std::string&) {});
    ASSERT_TRUE(engine::LocalizationManager::LoadFromJson(
        R"({"language": "English", "code": "en", "terms": {"d": "d", "h": "h", "m": "m", "s": "s", "hr": "hr"}})",
        "en.json"));
    // The settings hold the name of a term and not the text itself. It is looked up in the terms
    // loaded above, so hr in the result shows that the hours name came from these settings.
    texts->HoursTimeName = "hr";
    ConfigCacheManager::InstallTimeTextsSource(); // other tests of this binary replace it
    TimeVisualizeInfo info;
    info.ShouldAddTimeName = true;
    // Once the services run, the first time text creates the cache and names come from its settings.
    EXPECT_EQ(TimeUtils::TimeToString(engine::TimeSpan(1, 2, 5), info), "01hr:02m:05s");
    EXPECT_TRUE(ConfigCacheManager::HasInstance());
    // The loaded terms are global, so they are dropped again for the tests that follow.
    engine::LocalizationManager::Reset();
}

} // namespace
