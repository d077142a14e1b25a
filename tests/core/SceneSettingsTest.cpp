/*
 * Checks helpers that write engine-wide settings: fog, ambient light, physics, screen, layers and
 * quality level. A typical test puts known values into the engine, calls the helper and reads the
 * engine state back, so a value the helper must leave alone is as visible as one it must change.
 * Timed fog changes advance only as frames are run, so those tests step the manual clock after
 * starting a change. Device memory and layer names are overridden per test and put back in
 * teardown.
 */
#include <gtest/gtest.h>

#include "core/scene/AmbientConfiguration.h"
#include "core/scene/DeviceSpecificSettingsStorage.h"
#include "core/scene/LayerInfo.h"
#include "core/scene/LayerUtills.h"
#include "core/scene/PhysicsUtils.h"
#include "core/scene/QualityUtility.h"
#include "core/scene/RendererUtils.h"
#include "core/scene/ScreenUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/render/SystemInfo.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class SceneSettings : public qvtest::EngineFixture {
protected:
    // The memory size and layer names are static engine state. Without these resets, values set by
    // one test would still be in force for the next.
    void TearDown() override {
        engine::SystemInfo::ResetToHost();
        engine::LayerMask::ResetLayerNames();
        EngineFixture::TearDown();
    }
    // Real seconds on the manual clock (60 frames a second).
    void RealSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

// The mode is fixed to Linear, so both ends of a change share it and only the numbers, colour and
// on/off flag differ.
FogConfiguration Fog(bool on, engine::Color color, float density, float start, float end) {
    FogConfiguration fog;
    fog.IsFog = on;
    fog.Color = color;
    fog.Mode = engine::FogMode::Linear;
    fog.Density = density;
    fog.Start = start;
    fog.End = end;
    return fog;
}

// Reads the fog back from the engine rather than from the request. Of the colour, only red and
// blue are compared. A tolerance of 0 demands exact values and suits fog that is applied without
// blending.
void ExpectFog(const FogConfiguration& expected, float tolerance) {
    const FogConfiguration now = RendererUtils::CurrentFogConfiguration();
    EXPECT_EQ(now.IsFog, expected.IsFog);
    EXPECT_EQ(now.Mode, expected.Mode);
    EXPECT_NEAR(now.Color.r, expected.Color.r, tolerance);
    EXPECT_NEAR(now.Color.b, expected.Color.b, tolerance);
    EXPECT_NEAR(now.Density, expected.Density, tolerance);
    EXPECT_NEAR(now.Start, expected.Start, tolerance);
    EXPECT_NEAR(now.End, expected.End, tolerance);
}

TEST_F(SceneSettings, FogChangeRunsOnRealTimeWhileTimeIsStopped) {
    RendererUtils::ApplyFog(Fog(true, {1, 0, 0, 1}, 0.1f, 0, 100));
    // Scaled time stands still from here on, so a fog change driven by it would never leave its
    // starting values.
    engine::Time::SetTimeScale(0);
    const FogConfiguration target = Fog(true, {0, 0, 1, 1}, 0.5f, 10, 200);
    RendererUtils::Apply(target, 2.0f);

    RealSeconds(1.0f);
    const FogConfiguration half = RendererUtils::CurrentFogConfiguration();
    // Density goes from 0.1 to 0.5 and End from 100 to 200, so halfway is 0.3 and 150. One frame
    // of the 120 moves them by about 0.003 and 0.8, and the tolerances absorb a few frames of
    // offset.
    EXPECT_NEAR(half.Density, 0.3f, 0.02f) << "linear, halfway after half the time";
    EXPECT_NEAR(half.End, 150.0f, 3.0f);

    // Together with the first second this passes the 2 second duration, so the change must have
    // landed on its target and stopped.
    RealSeconds(1.1f);
    ExpectFog(target, 1e-4f);
    EXPECT_FALSE(RendererUtils::IsFogChanging());
}

TEST_F(SceneSettings, FogSwitchedOnOrWithoutTimeIsAppliedAtOnce) {
    struct Case {
        bool fogBefore;
        float time;
    } cases[] = {{false, 2.0f}, {true, 0.0f}, {true, -1.0f}};
    for (const Case& c : cases) {
        RendererUtils::ApplyFog(Fog(c.fogBefore, {1, 1, 1, 1}, 0.2f, 0, 50));
        const FogConfiguration target = Fog(true, {0, 0, 1, 1}, 0.5f, 10, 200);
        RendererUtils::Apply(target, c.time);
        ExpectFog(target, 0);
        EXPECT_FALSE(RendererUtils::IsFogChanging());
    }
}

TEST_F(SceneSettings, FogSwitchedOffLeavesTheOtherSettings) {
    RendererUtils::ApplyFog(Fog(true, {1, 0, 0, 1}, 0.2f, 5, 50));
    RendererUtils::Apply(Fog(false, {0, 0, 1, 1}, 0.9f, 1, 2), 1.0f);
    // Only the flag is taken from the request. Colour, density and distances are still those set
    // before, although a duration of 1 second was given.
    ExpectFog(Fog(false, {1, 0, 0, 1}, 0.2f, 5, 50), 0);
}

TEST_F(SceneSettings, SecondFogChangeStartsWhereTheFirstStood) {
    RendererUtils::ApplyFog(Fog(true, {0, 0, 0, 1}, 0.0f, 0, 0));
    RendererUtils::Apply(Fog(true, {0, 0, 0, 1}, 1.0f, 0, 0), 2.0f);
    RealSeconds(1.0f);
    // The reached value is read back instead of assuming 0.5, so the comparison after the second
    // change does not depend on the exact frame count.
    const float stoodAt = RendererUtils::CurrentFogConfiguration().Density;
    ASSERT_NEAR(stoodAt, 0.5f, 0.03f);

    RendererUtils::Apply(Fog(true, {0, 0, 0, 1}, 0.0f, 0, 0), 1.0f);
    // One frame of the new change moves density by about 0.5 / 60 = 0.008, well inside 0.03.
    // Restarting from 0 or 1 would be off by about 0.5.
    Frames(1);
    EXPECT_NEAR(RendererUtils::CurrentFogConfiguration().Density, stoodAt, 0.03f)
        << "no jump back to the first change's start or on to its end";
    // By now the first change would also have run its full 2 seconds and reached 1, so a density
    // of 0 shows that it no longer writes.
    RealSeconds(1.1f);
    EXPECT_NEAR(RendererUtils::CurrentFogConfiguration().Density, 0.0f, 1e-5f);
}

TEST_F(SceneSettings, AmbientModeSetsOnlyTheValuesItUses) {
    const engine::Color untouched{0.3f, 0.3f, 0.3f, 1};
    // Known values go in first, so that a setting the mode should not touch can be told from one
    // it wrote.
    engine::RenderSettings::SetAmbientSkyColor(untouched);
    engine::RenderSettings::SetAmbientIntensity(0.7f);
    AmbientConfiguration ambient;
    ambient.AmbientMode = engine::AmbientMode::Skybox;
    ambient.EnvironmentColor = {1, 0, 0, 1};
    ambient.AmbientIntensity = 2;
    ambient.Apply();
    EXPECT_EQ(engine::RenderSettings::ambientMode(), engine::AmbientMode::Skybox);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 2);
    // Skybox mode writes the intensity but not the environment colour.
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor(), untouched);

    ambient.AmbientMode = engine::AmbientMode::Flat;
    ambient.AmbientIntensity = 5;
    ambient.Apply();
    EXPECT_EQ(engine::RenderSettings::ambientLight(), (engine::Color{1, 0, 0, 1}));
    // Flat mode puts the environment colour into the ambient light and ignores the intensity: the
    // engine keeps 2, not the new 5.
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 2);

    // Trilight is the mode that also uses the equator and ground colours, so they are first set
    // here.
    ambient.AmbientMode = engine::AmbientMode::Trilight;
    ambient.EquatorColor = {0, 1, 0, 1};
    ambient.GroundColor = {0, 0, 1, 1};
    ambient.Apply();
    EXPECT_EQ(engine::RenderSettings::ambientEquatorColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(engine::RenderSettings::ambientGroundColor(), (engine::Color{0, 0, 1, 1}));
}

TEST_F(SceneSettings, PhysicsPresetKeepsTheEngineValuesItLeavesOpen) {
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Physics::SetDefaultSolverVelocityIterations(3);
    engine::Physics::SetDefaultSolverIterations(9);
    // The arguments are fixed time step, solver iterations and velocity iterations. -1 marks a
    // value as open, so only the 4 is meant to reach the engine.
    PhysicsSetupInfo info(-1, 4, -1);
    PhysicsUtils::Apply(info);
    EXPECT_EQ(engine::Physics::defaultSolverIterations(), 4);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(engine::Physics::defaultSolverVelocityIterations(), 3);
    // Apply also writes back: the open fields now hold the engine's current values, so the passed
    // info changes.
    EXPECT_FLOAT_EQ(info.FixedTimeStep, 0.02f);
    EXPECT_EQ(info.DefaultSolverVelocityIterations, 3);

    // Apply writes into its argument, so it gets a copy and the shared preset stays as it is.
    PhysicsSetupInfo optimized = PhysicsSetupInfo::Optimized;
    PhysicsUtils::Apply(optimized);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.05f);
    EXPECT_EQ(engine::Physics::defaultSolverIterations(), 2);
    EXPECT_EQ(engine::Physics::defaultSolverVelocityIterations(), 1);
}

TEST_F(SceneSettings, SwitchCollisionActivityFreezesBodyAndCollider) {
    auto* go = engine::GameObject::Create("Crate");
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    // isKinematic is the inverse of the activity flag, while the collider and detectCollisions
    // follow it directly.
    PhysicsUtils::SwitchCollisionActivity(false, body, box);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(body->detectCollisions);
    PhysicsUtils::SwitchCollisionActivity(true, body, box);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(body->detectCollisions);
    PhysicsUtils::SwitchCollisionActivity(true, nullptr, nullptr); // nothing to switch, no crash
}

TEST_F(SceneSettings, AspectRatioIsTheLongerSideOverTheShorter) {
    // Portrait and landscape both give 1920 / 1080 = 1.7777778, but ScreenSize keeps width and
    // height in their given order.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        engine::Screen::SetResolution(w, h);
        EXPECT_NEAR(ScreenUtils::AspectRatio(), 1.7777778f, 1e-6f) << w << "x" << h;
        EXPECT_EQ(ScreenUtils::ScreenSize(), engine::Vector2Int(w, h));
    }
}

TEST_F(SceneSettings, LayerHelpers) {
    engine::LayerMask::SetLayerName(8, "Ground");
    EXPECT_EQ(LayerUtills::GetLayer("Ground"), 8);
    // An unknown name gives layer -1, and its mask is 0 rather than the result of shifting by a
    // negative number.
    EXPECT_EQ(LayerUtills::GetLayer("Nowhere"), -1);
    EXPECT_EQ(LayerUtills::GetLayer(8), "Ground");
    EXPECT_EQ(LayerUtills::GetLayerMask("Nowhere"), 0);
    // Names are combined by OR: "Ground" is bit 8 and "Default" is bit 0, so the mask is 256 + 1 =
    // 257.
    EXPECT_EQ(LayerUtills::GetLayerMask(std::vector<std::string>{"Ground", "Default"}), (1 << 8) | 1);

    EXPECT_TRUE(LayerUtills::Contains(1 << 1, 33)) << "layer 33 is bit 1";
    EXPECT_FALSE(LayerUtills::Contains(1 << 1, 32));
    // Wrapped to 32 bits, -1 would be bit 31, which is set in this all-ones mask. A negative layer
    // therefore has to be refused before any wrapping.
    EXPECT_FALSE(LayerUtills::Contains(-1, -1));

    LayerInfo ground("Ground"), unknown("Nowhere");
    EXPECT_EQ(ground.Layer(), 8);
    EXPECT_EQ(ground.LayerMask(), 1 << 8);
    EXPECT_EQ(unknown.Layer(), -1);
    EXPECT_EQ(unknown.LayerMask(), 0);

    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    // Deactivated before the recursive call, because a walk that visits only active objects would
    // skip it.
    child->SetActive(false);
    LayerUtills::SetLayerRecursively(root, 8);
    EXPECT_EQ(child->layer(), 8) << "inactive children too";
}

TEST_F(SceneSettings, LocateToNearestLayerPutsTheObjectOnTheGround) {
    engine::LayerMask::SetLayerName(8, "Ground");
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(8);
    // The box is 1 high and centred at y = 2.5, so its top face is half a unit higher.
    ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    ground->transform()->SetPosition({0, 2.5f, 0}); // top at y = 3
    auto* walker = engine::GameObject::Create("Walker")->transform();
    // This start point is far from each expected result, so an unchanged position is easy to
    // recognise.
    walker->SetPosition({9, 9, 9});

    LayerUtills::LocateToNearestLayer(walker, {1, 3.5f, 2}, LayerUtills::GetLayerMask("Ground"));
    EXPECT_NEAR(walker->position().x, 1, 1e-4f);
    // The surface is at 3 and the object ends up 0.1 above it, while x and z come from the
    // requested point.
    EXPECT_NEAR(walker->position().y, 3.1f, 1e-3f);
    EXPECT_NEAR(walker->position().z, 2, 1e-4f);

    walker->SetPosition({9, 9, 9});
    LayerUtills::LocateToNearestLayer(walker, {1, 3.5f, 2}, 1 << 5);
    EXPECT_EQ(walker->position(), engine::Vector3(9, 9, 9)) << "other layers are not ground";
    // From y = 200 the top of the box is 197 units down, so the search ends before reaching it and
    // the walker is not moved.
    LayerUtills::LocateToNearestLayer(walker, {1, 200, 2}, LayerUtills::GetLayerMask("Ground"));
    EXPECT_EQ(walker->position(), engine::Vector3(9, 9, 9)) << "ground beyond 100 units is not found";
}

// Builds three tiers in ascending order of memory limit, which a "first that fits" search depends
// on. Each tier is named after its limit, so a test can tell which one was chosen.
std::shared_ptr<DeviceSpecificSettingsStorage> Tiers() {
    auto storage = engine::ScriptableObject::CreateInstance<DeviceSpecificSettingsStorage>();
    for (float max : {2048.0f, 4096.0f, 8192.0f}) {
        DeviceSpecificInfo info;
        info.MaxSystemMemory = max;
        info.QualityName = std::to_string(static_cast<int>(max));
        storage->QualityInfos.push_back(info);
    }
    return storage;
}

TEST_F(SceneSettings, MemoryTierIsTheFirstWithMoreMemoryThanTheDevice) {
    struct Case {
        int memory;
        // The limit is exclusive: 2047 belongs to the first tier, but 2048 already moves to the
        // second. 9000 exceeds every limit and falls back to the last tier.
        int index;
    } cases[] = {{1024, 0}, {2047, 0}, {2048, 1}, {3000, 1}, {4096, 2}, {8191, 2}, {9000, 2}};
    for (const Case& c : cases) {
        engine::SystemInfo::SetSystemMemorySize(c.memory);
        // A new storage is needed for each case, since one that has chosen a tier keeps it.
        auto storage = Tiers();
        // The index is -1 until CurrentDeviceSpecific() is first called, and that call does the
        // choosing.
        EXPECT_EQ(storage->QualityIndex(), -1);
        const DeviceSpecificInfo& chosen = storage->CurrentDeviceSpecific();
        EXPECT_EQ(storage->QualityIndex(), c.index) << c.memory << " MB";
        EXPECT_EQ(chosen.QualityName, storage->QualityInfos[c.index].QualityName);
    }
}

TEST_F(SceneSettings, MemoryTierIsChosenOnceAndApplied) {
    // 3000 is above 2048 and below 4096, so index 1 is chosen, and that index also becomes the
    // engine's quality level.
    engine::SystemInfo::SetSystemMemorySize(3000);
    auto storage = Tiers();
    storage->QualityInfos[1].PipelineAsset = std::make_shared<engine::RenderPipelineAsset>("Mobile");
    QualityUtility::ApplyQuality(storage.get());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(engine::QualitySettings::renderPipelineName(), "Mobile");

    // 9000 would select the last tier in a new storage, so getting "4096" shows that the earlier
    // choice is reused.
    engine::SystemInfo::SetSystemMemorySize(9000);
    EXPECT_EQ(storage->CurrentDeviceSpecific().QualityName, "4096") << "kept for the process";

    // Lowered first, so that the level read afterwards can only come from the next ApplyQuality
    // call.
    engine::QualitySettings::SetQualityLevel(0);
    storage->QualityInfos[1].PipelineAsset.reset();
    // This overload takes the entry and its level from the caller, so the tier stored for the
    // device plays no part.
    QualityUtility::ApplyQuality(storage->QualityInfos[2], 2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(engine::QualitySettings::renderPipelineName(), "Mobile") << "no pipeline keeps the current one";
}

TEST_F(SceneSettings, EmptyTierListIsReportedAndChangesNothing) {
    auto storage = engine::ScriptableObject::CreateInstance<DeviceSpecificSettingsStorage>();
    engine::QualitySettings::SetQualityLevel(1);
    engine::LogCapture log;
    // A usable entry is returned even when the list is empty, so callers need no null check. The
    // index stays at -1 to show that nothing was chosen.
    const DeviceSpecificInfo& chosen = storage->CurrentDeviceSpecific();
    EXPECT_FALSE(chosen.ShouldConsiderWeak);
    EXPECT_EQ(storage->QualityIndex(), -1);
    QualityUtility::ApplyQuality(storage.get());
    // A null storage is accepted and, like the empty list, leaves the level at 1.
    QualityUtility::ApplyQuality(nullptr);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_TRUE(log.Contains("has no quality entries"));
}

} // namespace
