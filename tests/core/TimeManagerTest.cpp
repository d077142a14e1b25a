/*
 * Runs TimeManager inside a frame-stepped engine and reads the results back from engine::Time: the
 * time scale, the physics step and the maximum delta. A scale is set at once or through a
 * TimeChangeInfo that needs frames to pass, so tests of smooth changes advance the engine before
 * they check. Immediate sets finish a running change, whose callback may itself start another, and
 * several tests pin down that order. The last part follows the manager's stop and default notices
 * into RigidbodyTimeScaleHandler, which freezes and frees physics bodies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/time/RigidbodyTimeScaleHandler.h"
#include "core/time/TimeManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class TimeScale : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        // The engine has to be up before its time settings are read. The defaults are stored
        // before any test changes the scale and serve as the base for the expected values.
        EngineFixture::SetUp();
        defaultFixed = engine::Time::fixedDeltaTime();
        defaultMax = engine::Time::maximumDeltaTime();
        manager = TimeManager::Instance();
        manager->OnZeroTimeScaleSet.Subscribe([this] { notices.push_back("zero"); });
        manager->OnDefaultTimeScaleSet.Subscribe([this] { notices.push_back("default"); });
    }
    // Counts sixty frames to a second. Adding a half rounds to the nearest frame, so a product
    // slightly under a whole number does not lose one.
    void RealSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    float defaultFixed = 0, defaultMax = 0;
    TimeManager* manager = nullptr;
    std::vector<std::string> notices;
};

TEST_F(TimeScale, StoppingAndRestoringTimeGivesBackTheStepAndMaximumDelta) {
    // Immediate sets and smooth changes must end in the same engine settings.
    for (bool smooth : {false, true}) {
        auto setScale = [&](float scale) {
            if (!smooth) return manager->SetTimeScale(scale);
            manager->SetTimeScale(TimeChangeInfo(scale, 0.5f));
            // Six frames more than the half-second change needs, so it has surely ended.
            RealSeconds(0.6f);
        };
        setScale(0);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << (smooth ? "smooth" : "immediate");
        EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), 0);
        setScale(1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), defaultMax);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), defaultFixed);
    }
    // Both notices come from the first, immediate pass of the loop; the smooth pass adds none.
    EXPECT_EQ(notices, (std::vector<std::string>{"zero", "default"})) << "smooth changes raise no notice";
}

TEST_F(TimeScale, ScaleDrivesPhysicsStepAndMaximumDelta) {
    struct Case {
        float scale;
        float fixed;
        // The order matters. Zero comes right after 2, and the physics step keeps the factor of
        // the scale before it, while the maximum delta drops to zero. A step of zero is thus never
        // set.
        float max;
    } cases[] = {{0.5f, 0.5f, 0.5f}, {0.05f, 0.05f, 0.05f}, {2.0f, 2.0f, 2.0f}, {0.0f, 2.0f, 0.0f}};
    for (const Case& c : cases) {
        manager->Set(c.scale);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), defaultFixed * c.fixed) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), defaultMax * c.max) << "scale " << c.scale;
    }
}

TEST_F(TimeScale, SmoothChangeRunsOnRealTimeAndCallsBackAtTheEnd) {
    // Starting from zero shows that the change runs on real time, since scaled time would stand
    // still and never move it.
    manager->SetZeroImmediate();
    int done = 0;
    manager->SetDefault(1.0f, [&] { ++done; });
    RealSeconds(0.5f);
    const float midway = engine::Time::timeScale();
    // Out-quadratic at half time is 1 - 0.5 * 0.5 = 0.75, well inside the two bounds.
    EXPECT_GT(midway, 0.3f) << "out-quadratic is past half at half time";
    EXPECT_LT(midway, 1.0f);
    EXPECT_TRUE(manager->IsChanging());
    RealSeconds(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(manager->IsChanging());
}

TEST_F(TimeScale, ImmediateSetFinishesTheRunningChangeFirst) {
    std::vector<std::string> order;
    manager->SetTimeScale(TimeChangeInfo::DefaultSlowMo(), [&] { order.push_back("done at " + std::to_string(engine::Time::timeScale())); });
    Frames(3);
    manager->OnDefaultTimeScaleSet.Subscribe([&] { order.push_back("notice"); });
    // Three things happen in order: the default notice goes out, the running change jumps to its
    // end value of 0.05 and calls back, and only then is the scale set to 1.
    manager->SetTimeScale(1.0f);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "notice");
    // rfind from position 0 tests for a prefix, since to_string adds further zeros.
    EXPECT_EQ(order[1].rfind("done at 0.05", 0), 0u) << order[1] << ": the change completes at its end value";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Frames(60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the finished change does not come back";
}

TEST_F(TimeScale, DefaultNoticeEvenWhenAlreadyAtOne) {
    manager->SetDefaultImmediate();
    // A scale this close to zero counts as a stop and raises the zero notice, while 0.5 raises
    // none.
    manager->SetTimeScale(0.0005f);
    manager->SetTimeScale(0.5f);
    EXPECT_EQ(notices, (std::vector<std::string>{"default", "zero"}));
}

TEST_F(TimeScale, CustomCurveShapesTheChange) {
    TimeChangeInfo info(1.0f, 1.0f);
    info.Ease = engine::Ease::INTERNAL_Custom;
    info.SwitchCurve = engine::AnimationCurve::Constant(0, 1, 0); // holds the start until the end
    // Gives the change a start of 0.2. The curve stays at 0, so at half time the scale is 0.2 +
    // 0.8 * 0.
    manager->SetTimeScale(0.2f);
    manager->SetTimeScale(info);
    RealSeconds(0.5f);
    EXPECT_NEAR(engine::Time::timeScale(), 0.2f, 1e-4f);
}

TEST_F(TimeScale, AdvertisementHoldsTimeAndGivesItBack) {
    manager->SetTimeScale(0.5f);
    manager->AdStop();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    manager->AdContinue();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    manager->SetTimeScale(TimeChangeInfo(1.0f, 1.0f));
    RealSeconds(0.25f);
    manager->AdStop();
    // Longer than the 0.75 seconds the change has left, so it would have ended by now if the pause
    // did not hold it.
    RealSeconds(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the paused change waits";
    manager->AdContinue();
    RealSeconds(1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "and then finishes";
}

TEST_F(TimeScale, RigidbodyHandlerFreezesBodiesWhileTimeStandsStill) {
    auto* go = engine::GameObject::Create("Crate");
    auto* body = go->AddComponent<engine::Rigidbody>();
    auto* handler = go->AddComponent<RigidbodyTimeScaleHandler>();
    auto* kinematicGo = engine::GameObject::Create("Lift");
    auto* kinematic = kinematicGo->AddComponent<engine::Rigidbody>();
    // Set before the handler is added. This body is kinematic by its own choice and must still be
    // so after time restarts.
    kinematic->isKinematic = true;
    kinematicGo->AddComponent<RigidbodyTimeScaleHandler>();

    manager->SetTimeScale(0.5f);
    EXPECT_FALSE(body->isKinematic) << "only a stop freezes";
    manager->SetZeroImmediate();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(handler->WasZero());
    manager->SetDefaultImmediate();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(kinematic->isKinematic) << "its own flag comes back";

    // Time is running at this point, so the body is free and the next stop shows whether the
    // handler still reacts.
    handler->SetEnabled(false);
    manager->SetZeroImmediate();
    EXPECT_FALSE(body->isKinematic) << "a disabled handler does not listen";
}

TEST_F(TimeScale, ChangeStartedByTheFinishingChangesCallbackIsKept) {
    // The callback of the change that an immediate set finishes may start the next change, or
    // set a scale of its own: that is what holds afterwards.
    manager->SetTimeScale(TimeChangeInfo(0.5f, 1.0f), [this] { manager->SetTimeScale(TimeChangeInfo(1.0f, 1.0f)); });
    Frames(3);
    // Finishes the 0.5 change, whose callback starts the 1.0 change. That one has to be finished
    // too before the 0.2 change begins, or two changes would drive the scale at once.
    manager->SetTimeScale(TimeChangeInfo(0.2f, 1.0f), [] {});
    ASSERT_TRUE(manager->IsChanging());
    // The one running now is the 0.2 change (the chained 1.0 change was finished by it).
    manager->SetTimeScale(0.0f);
    EXPECT_FALSE(manager->IsChanging());
    // Longer than any of the one-second changes, so one left behind would have moved the scale by
    // now.
    RealSeconds(1.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "no orphaned change overrides the stop";

    manager->SetTimeScale(TimeChangeInfo(0.5f, 1.0f), [this] { manager->SetTimeScale(TimeChangeInfo(1.0f, 1.0f)); });
    Frames(3);
    // Stops only what was running when it was called. The change started by the callback survives
    // until the next immediate set.
    manager->StopAll();
    EXPECT_TRUE(manager->IsChanging()) << "the chained change runs";
    manager->SetTimeScale(0.0f);
    RealSeconds(1.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(TimeScale, RefusedScaleLeavesStepAndMaximumDeltaAlone) {
    // A scale other than 1 is set first, so that a refused value which resets the step to its
    // default would be noticed.
    manager->Set(2.0f);
    for (float refused : {150.0f, -1.0f, std::nanf("")}) {
        manager->Set(refused);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f) << refused;
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), defaultFixed * 2) << refused;
        EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), defaultMax * 2) << refused;
    }
}

TEST_F(TimeScale, RepeatedStopNoticeKeepsTheBodysOwnState) {
    auto* go = engine::GameObject::Create("Crate");
    auto* body = go->AddComponent<engine::Rigidbody>();
    go->AddComponent<RigidbodyTimeScaleHandler>();
    manager->SetZeroImmediate();
    // At the second stop the body is already frozen. If the handler stored the flag again it would
    // remember the freeze as the body's own state and never release it.
    manager->SetZeroImmediate();
    EXPECT_TRUE(body->isKinematic);
    manager->SetDefaultImmediate();
    EXPECT_FALSE(body->isKinematic) << "a dynamic body is dynamic again";
}

} // namespace
