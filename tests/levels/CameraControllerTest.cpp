/*
 * Drives a camera rig frame by frame, counting 60 frames to a second, and compares its position,
 * offset, speeds and callbacks with numbers worked out from two presets. The fixture builds the
 * rig with the presets MenuCamera and FollowCrowdCamera; the tests then ask for switches and let
 * frames pass between the checks. A forced switch completes inside the call, while a plain one
 * needs frames before its switch callback comes. Where a zero scale, a null target or an absent
 * camera is tried, the log is captured and the values read afterwards must still be usable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/CameraController.h"
#include "levels/camera/CameraHelpers.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class Cameras : public qvtest::EngineFixture {
protected:
    // A rig with a camera and two presets; Awake is not asked to set itself up.
    CameraController* MakeRig() {
        // The object stays inactive while the fields are filled, so the rig becomes active with
        // its camera and presets already in place.
        auto* go = engine::GameObject::Create("Rig");
        go->SetActive(false);
        auto* rig = go->AddComponent<CameraController>();
        rig->shouldSetupAwake = false;
        rig->currentCamera = go->AddComponent<engine::Camera>();
        CameraInfo menu;
        menu.Type = "MenuCamera";
        menu.PositionOffset = {0, 10, -10};
        menu.Angle = {45, 0, 0};
        menu.FollowSpeed = 2;
        menu.LookSpeed = 3;
        menu.switchDuration = 0.5f;
        CameraInfo follow;
        follow.Type = "FollowCrowdCamera";
        follow.PositionOffset = {4, 12, -8};
        follow.Angle = {60, 0, 0};
        follow.FollowSpeed = 5;
        follow.LookSpeed = 6;
        follow.switchDuration = 1.0f;
        follow.IsUnscaleFollowTime = false;
        // These settings replace the preset's own values only when the rig comes from a listed
        // type: from MenuCamera the switch takes 0.25 s at speeds 1 and 1.5, otherwise 1 s at
        // speeds 5 and 6.
        follow.SwitchSettings.PrevCameraTypes = {"MenuCamera"};
        follow.SwitchSettings.SwitchDuration = 0.25f;
        follow.SwitchSettings.SwitchFollowSpeed = 1;
        follow.SwitchSettings.SwitchLookSpeed = 1.5f;
        rig->cameraInfos = {menu, follow};
        go->SetActive(true);
        target = engine::GameObject::Create("Target")->transform();
        // With the target here, the MenuCamera offset puts the rig at (1, 10, -8).
        target->SetPosition({1, 0, 2});
        rig->SetCurrentTarget(target);
        return rig;
    }
    // Null until MakeRig has run. The engine object is not owned by this pointer, and a test that
    // destroys the target must not read it afterwards.
    engine::Transform* target = nullptr;
};

void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Cameras, ForcedAndAnimatedSwitchesCallBackInTheirOrder) {
    CameraController* rig = MakeRig();
    std::vector<std::string> calls;
    // The switch callback is the first function argument and the setup callback the second,
    // although setup is called first. The last argument forces the switch.
    rig->SetNewCameraInfo("MenuCamera", [&] { calls.push_back("switch"); }, [&] { calls.push_back("setup"); }, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"setup", "switch"})) << "both in the same call";
    ExpectNear(rig->transform()->position(), target->position() + engine::Vector3(0, 10, -10));
    EXPECT_FLOAT_EQ(rig->CurrentFollowSpeed(), 2);

    calls.clear();
    // Without the force flag only setup runs inside the call; the switch callback waits for the
    // switch time.
    rig->SetNewCameraInfo("FollowCrowdCamera", [&] { calls.push_back("switch"); }, [&] { calls.push_back("setup"); });
    EXPECT_EQ(calls, std::vector<std::string>{"setup"});
    EXPECT_EQ(rig->PrevCameraType(), "MenuCamera");
    // Coming from a listed preset: its switch time and speeds.
    EXPECT_FLOAT_EQ(rig->CurrentFollowSpeed(), 1);
    EXPECT_FLOAT_EQ(rig->CurrentLookSpeed(), 1.5f);
    Frames(12); // 0.2 s
    EXPECT_EQ(calls, std::vector<std::string>{"setup"});
    // The count starts at the 12 frames already run, and the limit of 30 ends the loop if the
    // callback does not come.
    int frames = 12;
    while (calls.size() < 2 && frames < 30) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"setup", "switch"})) << "after the switch time";
    // 0.25 s is 15 frames, and the tolerance of about two frames accepts 13 to 17.
    EXPECT_NEAR(frames / 60.0, 0.25, 0.034);
    EXPECT_FLOAT_EQ(rig->CurrentFollowSpeed(), 1) << "the preset's speeds come back one frame later";
    Frames(2);
    EXPECT_FLOAT_EQ(rig->CurrentFollowSpeed(), 5);
    EXPECT_FLOAT_EQ(rig->CurrentLookSpeed(), 6);
    ExpectNear(rig->TargetPositionOffset(), {4, 12, -8});

    calls.clear();
    // An unknown type leaves the rig on its preset and calls neither function, even when forced.
    rig->SetNewCameraInfo("NoSuchPreset", [&] { calls.push_back("switch"); }, [&] { calls.push_back("setup"); }, true);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(rig->CurrentCameraType(), "FollowCrowdCamera");
}

TEST_F(Cameras, ASwitchFromAnUnlistedPresetUsesThePresetsOwnValuesAndGlides) {
    CameraController* rig = MakeRig();
    // A reference into the rig's own list, so the edits below reach the preset that the switch
    // reads. It holds only as long as the list is not resized.
    CameraInfo& follow = rig->cameraInfos[1];
    // Only the Y part of the offset counts with this axis: {4, 12, -8} ends as {0, 12, 0}, and the
    // -10 in z from MenuCamera does not remain either.
    follow.SwitchAxis = VectorAxis::Y;
    follow.SmoothSpeedsChangeDurationAfterSwitch = 0.5f;
    // MenuCamera is no longer listed, so the switch runs with the preset's own 1 s and speed 5.
    follow.SwitchSettings.PrevCameraTypes = {"Default"};
    rig->SetNewCameraInfo("MenuCamera", nullptr, nullptr, true);
    rig->SetNewCameraInfo("FollowCrowdCamera");
    EXPECT_FLOAT_EQ(rig->CurrentFollowSpeed(), 5);
    Frames(30);
    // Lowering the speed during the switch leaves a gap from 1 to 5 for the glide to close
    // afterwards.
    rig->SetCurrentFollowSpeed(1);
    Frames(31); // the switch lasts 1 s
    ExpectNear(rig->TargetPositionOffset(), {0, 12, 0});
    // About 0.17 s into a glide of 0.5 s, so the speed must lie strictly between both ends. The 30
    // frames after that carry it past the end.
    Frames(10);
    EXPECT_GT(rig->CurrentFollowSpeed(), 1);
    EXPECT_LT(rig->CurrentFollowSpeed(), 5) << "gliding back";
    Frames(30);
    EXPECT_FLOAT_EQ(rig->CurrentFollowSpeed(), 5);
}

TEST_F(Cameras, DisposeAndDestructionStopEverythingTheRigStarted) {
    CameraController* rig = MakeRig();
    int switched = 0;
    rig->SetNewCameraInfo("MenuCamera", nullptr, nullptr, true);
    rig->SetNewCameraInfo("FollowCrowdCamera", [&] { ++switched; });
    // Two frames are about 0.03 s, so the switch of 0.25 s is still under way when Dispose comes.
    Frames(2);
    const engine::Vector3 offset = rig->TargetPositionOffset();
    rig->Dispose();
    // 1.5 s is far longer than the switch would have needed, so a callback or offset change that
    // survived Dispose would show here.
    Frames(90);
    EXPECT_EQ(switched, 0);
    ExpectNear(rig->TargetPositionOffset(), offset);
    EXPECT_FLOAT_EQ(rig->CurrentFollowSpeed(), 1) << "no speed change after Dispose";
    EXPECT_FALSE(rig->IsSwitching());

    // A glide under way is stopped too.
    rig->cameraInfos[1].SmoothSpeedsChangeDurationAfterSwitch = 1;
    rig->SetNewCameraInfo("FollowCrowdCamera", [&] { ++switched; });
    // 63 frames are 1.05 s, just past the preset's own switch time of 1 s. This also shows that a
    // rig can switch again after Dispose.
    Frames(63);
    EXPECT_EQ(switched, 1);
    const float gliding = rig->CurrentFollowSpeed();
    rig->Dispose();
    Frames(60);
    EXPECT_FLOAT_EQ(rig->CurrentFollowSpeed(), gliding);

    rig->SetNewCameraInfo("MenuCamera", [&] { ++switched; });
    // The MenuCamera switch needs 0.5 s and has only just begun. The 60 frames below outlast it,
    // so the count stays at 1 only if destruction cancels the callback.
    engine::Destroy(rig->gameObject());
    Frames(60);
    EXPECT_EQ(switched, 1) << "a destroyed rig calls back nothing";
}

TEST_F(Cameras, ShakeLastsItsTimeAndCallsBackOnce) {
    CameraController* rig = MakeRig();
    rig->SetNewCameraInfo("MenuCamera", nullptr, nullptr, true);
    // With both speeds at 0 following and turning do not move the rig, which leaves the shake as
    // the cause of the movement measured below.
    rig->SetCurrentFollowSpeed(0);
    rig->SetCurrentLookSpeed(0);
    int done = 0;
    rig->Shake([&] { ++done; });
    EXPECT_TRUE(rig->IsShake());
    const engine::Vector3 start = rig->transform()->position();
    // 11 frames are about 0.18 s, just short of the shake's 0.2 s; with the next two it is about
    // 0.22 s.
    Frames(11);
    EXPECT_EQ(done, 0);
    EXPECT_GT(glm::length(rig->transform()->position() - start), 0.0f) << "the rig moved";
    Frames(2); // 0.2 s of scaled time, give or take a frame's rounding
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(rig->IsShake());
    Frames(10);
    EXPECT_EQ(done, 1);

    rig->Shake([&] { ++done; });
    // Breaking a shake calls its callback at once. The second break finds nothing running and must
    // not call it again.
    rig->BreakShake();
    rig->BreakShake();
    EXPECT_EQ(done, 2) << "ended early, still once";
    int lost = 0;
    rig->Shake([&] { ++lost; });
    // Starting a shake over a running one drops the first callback, unlike BreakShake, which calls
    // it.
    rig->Shake([&] { ++done; });
    Frames(20);
    EXPECT_EQ(lost, 0) << "a replaced shake's callback is dropped";
    EXPECT_EQ(done, 3);
}

TEST_F(Cameras, TargetsScalesAndLookTargetsThatCouldBreakTheMaths) {
    engine::LogCapture capture;
    CameraController* rig = MakeRig();
    rig->SetNewCameraInfo("MenuCamera", nullptr, nullptr, true);
    const engine::Vector3 before = rig->transform()->position();
    auto* other = engine::GameObject::Create("Other")->transform();
    other->SetPosition({20, 0, 0});
    rig->SetCurrentTarget(other);
    ExpectNear(rig->TargetPosition(), before); // a new target does not make the camera jump
    // Refresh applies the new target at once: (20, 0, 0) plus the offset (0, 10, -10).
    rig->Refresh();
    ExpectNear(rig->transform()->position(), engine::Vector3(20, 10, -10));

    // A scale of 0 cannot be divided by, so changing the target reports it. The scale goes back to
    // 1 before the null target is tried.
    rig->Scale = 0;
    rig->SetCurrentTarget(target);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "scale of 0"), 1);
    rig->Scale = 1;
    rig->SetCurrentTarget(nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "no target"), 1);
    ExpectNear(rig->CurrentTargetPosition(), engine::Vector3(0));

    // Looking at itself gives the rig a direction of length zero, which cannot be normalised. The
    // small z of -0.001 stands in for it and keeps NaN out of the rotation.
    rig->CurrentLookTarget = rig->transform();
    const engine::Vector3 direction = rig->LookDirection();
    EXPECT_FLOAT_EQ(direction.z, -0.001f);
    const engine::Quaternion rotation = rig->TargetRotation();
    EXPECT_FALSE(std::isnan(rotation.w) || std::isnan(rotation.x));

    rig->currentCamera = nullptr;
    // Both this switch and the size change need the camera, yet together they log one error, and
    // the size then reads as 0.
    rig->SetNewCameraInfo("FollowCrowdCamera");
    rig->SetCameraSize(3);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "has no camera"), 1) << "reported once";
    EXPECT_FLOAT_EQ(rig->CameraSize(), 0);
}

TEST_F(Cameras, HelpersFitTheAreaAndFaceTheirTarget) {
    CameraController* rig = MakeRig();
    auto* area = engine::GameObject::Create("Area")->AddComponent<BoundsContainer>();
    area->transform()->SetPosition({5, 0, 5});
    engine::Bounds local;
    local.center = {1, 0, 0};
    local.extents = {6, 1, 2};
    area->SetLocalBounds(local);
    // The bounds follow the object: the local centre (1, 0, 0) plus the position (5, 0, 5).
    ExpectNear(area->Bounds().center, {6, 0, 5});
    auto* fitter = rig->gameObject()->AddComponent<CameraResolutionFitter>();
    fitter->_cameraController = rig;
    fitter->_boundsContainer = area;
    fitter->Fit();
    engine::Camera* camera = rig->CurrentCamera();
    // The orthographic size is half the visible height. The area is 12 wide, twice its extent of
    // 6, so a screen of 1000 by 2000 pixels would need 2000 / 1000 * 12 * 0.5 = 12. The casts keep
    // the ratio from being cut to a whole number.
    const float expected = static_cast<float>(camera->pixelHeight()) / static_cast<float>(camera->pixelWidth()) * 12 * 0.5f;
    EXPECT_FLOAT_EQ(camera->orthographicSize, expected);

    engine::LogCapture capture;
    fitter->_boundsContainer = nullptr;
    fitter->Fit();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "no camera or no area"), 1);

    auto* sign = engine::GameObject::Create("Sign")->AddComponent<LookAtCameraObject>();
    sign->SetLookTarget(target);
    // The sign turns during a frame, not when its target is set.
    Frames(1);
    ExpectNear(sign->transform()->forward(), glm::normalize(target->position() - sign->transform()->position()));
    engine::Destroy(target->gameObject());
    Frames(2); // a gone target leaves the sign as it was
}

} // namespace
