// The wheel of fortune's base: slices laid out in equal angles, a spin that turns the configured
// number of times plus the steps to its target and snaps onto it, the lose streak kept in the
// settings store, and the configurations it cannot be laid out from.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "economy/wheel/CoinWheel.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/storage/SettingsStore.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

// A wheel that only records where it stopped.
class RecordingWheel : public BaseWheel<CoinWheelSlice, CoinWheelConfiguration, CoinWheelSliceConfiguration> {
public:
    std::vector<int> stops;

protected:
    void OnStoppedOnIndex(int index) override { stops.push_back(index); }
};

float Wrapped(float degrees) {
    const float r = std::fmod(degrees, 360.f);
    return r < 0 ? r + 360.f : r;
}

class Wheel : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SettingsStore::DeleteAll();
        config = engine::ScriptableObject::CreateInstance<CoinWheelConfiguration>();
        config->SetName("Test wheel");
        config->slicesCount = 8;
        config->sliceConfigurations.resize(8);
        config->rotationStartSpeed = 20;
        config->timesToRotate = 3;
        config->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        auto* templateObject = engine::GameObject::Create("Slice");
        sliceTemplate = templateObject->AddComponent<CoinWheelSlice>();
        templateObject->SetActive(false);
        wheel = engine::GameObject::Create("Wheel")->AddComponent<RecordingWheel>();
        wheel->wheelSliceTemplate = sliceTemplate;
        wheel->wheelConfiguration = config;
    }
    void TearDown() override {
        engine::SettingsStore::DeleteAll();
        EngineFixture::TearDown();
    }
    int SpinToEnd(int index) {
        if (!wheel->StartSpin(index)) return -1;
        for (int i = 0; i < 5000 && wheel->IsSpinning(); ++i) Frames(1);
        return wheel->stops.empty() ? -1 : wheel->stops.back();
    }

    std::shared_ptr<CoinWheelConfiguration> config;
    CoinWheelSlice* sliceTemplate = nullptr;
    RecordingWheel* wheel = nullptr;
};

} // namespace

TEST_F(Wheel, EightSlicesAreLaidOutAroundTheCentre) {
    ASSERT_TRUE(wheel->Initialize(2));
    EXPECT_FLOAT_EQ(wheel->SliceAngle, 45);
    EXPECT_FLOAT_EQ(wheel->StartAngle, 67.5f);
    ASSERT_EQ(wheel->WheelSlices.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        CoinWheelSlice* slice = wheel->WheelSlices[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(slice->transform()->parent(), wheel->transform());
        EXPECT_EQ(slice->Index(), i);
        EXPECT_NEAR(Wrapped(slice->transform()->localEulerAngles().z), Wrapped(67.5f - 45.f * i), 1e-3f) << "slice " << i;
    }
    EXPECT_NEAR(Wrapped(wheel->transform()->localEulerAngles().z), 90, 1e-3f) << "the start slice turned to the top";
    // Laid out again: the old slices go.
    ASSERT_TRUE(wheel->Initialize(0));
    Frames(1);
    EXPECT_EQ(wheel->transform()->childCount(), 8);
}

TEST_F(Wheel, ASpinFromSixToOneTurnsThreeTimesAndThreeSlicesAndSnapsOntoIt) {
    ASSERT_TRUE(wheel->Initialize(6));
    EXPECT_FLOAT_EQ(wheel->GetAdditionalRotation(1), 135);
    const float start = wheel->WheelAngle(); // 270
    const float total = 3 * 360 + 135;
    std::vector<float> angles;
    ASSERT_TRUE(wheel->StartSpin(1));
    EXPECT_FALSE(wheel->StartSpin(3)) << "a second spin while one runs is ignored";
    for (int i = 0; i < 5000 && wheel->IsSpinning(); ++i) {
        angles.push_back(wheel->WheelAngle());
        Frames(1);
    }
    ASSERT_EQ(wheel->stops, std::vector<int>{1});
    EXPECT_EQ(wheel->CurrentSliceIndex, 1);
    EXPECT_FLOAT_EQ(wheel->WheelAngle(), 45) << "snapped onto the target";
    EXPECT_NEAR(Wrapped(wheel->transform()->localEulerAngles().z), 45, 1e-3f);
    // Up to the snap the wheel turned by its speed each frame, short of the whole distance.
    ASSERT_GE(angles.size(), 3u);
    const float beforeSnap = angles[angles.size() - 2];
    EXPECT_LT(beforeSnap, start + total);
    EXPECT_GT(beforeSnap, start + total - config->rotationStartSpeed);
    EXPECT_NEAR(Wrapped(start + total), 45, 1e-3f);
    for (std::size_t i = 1; i + 1 < angles.size(); ++i) EXPECT_GE(angles[i], angles[i - 1]) << "never backwards";
}

TEST_F(Wheel, ExceptionalSlicesWaitForTheLoseStreak) {
    config->useMinLoseStreakForExceptional = true;
    config->minLoseStreak = 3;
    for (int i : {0, 2, 4, 6}) config->sliceConfigurations[static_cast<std::size_t>(i)].exceptionalReward = true;
    ASSERT_TRUE(wheel->Initialize(0));
    auto isExceptional = [this](int index) { return config->sliceConfigurations[static_cast<std::size_t>(index)].exceptionalReward; };

    // Never stored: the first random stops may be exceptional; after one, the next three are not.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::SettingsStore::DeleteAll();
        engine::Random::InitState(seed);
        int sinceExceptional = -1;
        for (int spin = 0; spin < 40; ++spin) {
            const int streakBefore = engine::SettingsStore::GetInt(RecordingWheel::LOSE_STREAK_COUNTER, -1);
            const int index = wheel->GetRandomStopIndex();
            const int streakAfter = engine::SettingsStore::GetInt(RecordingWheel::LOSE_STREAK_COUNTER, -1);
            if (sinceExceptional >= 0 && sinceExceptional < 3) {
                EXPECT_FALSE(isExceptional(index)) << "seed " << seed << " spin " << spin;
                EXPECT_EQ(streakAfter, streakBefore + 1);
            }
            if (isExceptional(index)) {
                EXPECT_EQ(streakAfter, 0) << "an exceptional prize starts the streak again";
                sinceExceptional = 0;
            } else if (sinceExceptional >= 0) {
                ++sinceExceptional;
            }
        }
    }
    // The counter lives in the stored settings: a restart reads it back.
    engine::SettingsStore::SetInt(RecordingWheel::LOSE_STREAK_COUNTER, 1);
    ASSERT_TRUE(engine::SettingsStore::Save());
    engine::SettingsStore::Reload();
    EXPECT_EQ(engine::SettingsStore::GetInt(RecordingWheel::LOSE_STREAK_COUNTER, -1), 1);

    // A spin to a chosen slice neither reads nor changes it.
    EXPECT_EQ(SpinToEnd(4), 4);
    EXPECT_EQ(engine::SettingsStore::GetInt(RecordingWheel::LOSE_STREAK_COUNTER, -1), 1);
}

TEST_F(Wheel, EveryExceptionalSliceEndsTheRedrawInsteadOfLoopingForever) {
    engine::LogCapture log;
    config->useMinLoseStreakForExceptional = true;
    config->minLoseStreak = 3;
    for (auto& slice : config->sliceConfigurations) slice.exceptionalReward = true;
    ASSERT_TRUE(wheel->Initialize(0));
    engine::SettingsStore::SetInt(RecordingWheel::LOSE_STREAK_COUNTER, 0);
    const int index = wheel->GetRandomStopIndex();
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 8);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "only exceptional"), 1);

    // With one ordinary slice the protection still finds it.
    config->sliceConfigurations[5].exceptionalReward = false;
    for (int i = 0; i < 20; ++i) {
        engine::SettingsStore::SetInt(RecordingWheel::LOSE_STREAK_COUNTER, 0);
        EXPECT_EQ(wheel->GetRandomStopIndex(), 5);
    }
}

TEST_F(Wheel, AWheelItCannotLayOutIsLoggedAndDoesNotSpin) {
    engine::LogCapture log;
    config->slicesCount = 0;
    EXPECT_FALSE(wheel->Initialize(0));
    EXPECT_FALSE(wheel->StartSpin(-1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no slices"), 1);

    config->slicesCount = 10; // eight configurations for ten slices
    EXPECT_FALSE(wheel->Initialize(-1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "lists 8 slices of 10"), 1);
    EXPECT_TRUE(wheel->WheelSlices.empty());

    config->slicesCount = 8;
    ASSERT_TRUE(wheel->Initialize(-1));
    EXPECT_FALSE(wheel->StartSpin(8)) << "no such slice";
    // Destroyed in the middle of a spin: the routine goes with it.
    ASSERT_TRUE(wheel->StartSpin(-1));
    Frames(3);
    engine::Destroy(wheel->gameObject());
    Frames(200);
}
