// The pick-and-pins lock on the fixture level: pins fill while the bar's arrow is in their
// zone and drain outside it, with the filling sound and the haptic loop on exactly the filling
// frames, and a win by a finger circling the pick.
#include <gtest/gtest.h>

#include "gameplay/locks/LockLevelFixture.h"
#include "gameplay/locks/pins/ProgressBarUiController.h"
#include "gameplay/locks/pins/SimpleLockController.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/haptics/TapticManager.h"

using namespace qv;

namespace {

// Starts the lock with pins given by the test and turns the pick directly, without touches, except
// in the last test. A pin is written as zone centre, half-width, seconds to open and whether it
// starts open, so {90, 20, 1, false} covers 70 to 110 degrees. OpenTime counts down while the pick
// is in the zone, and the bar on the lock screen mirrors it.
class PinLock : public qvtest::LockLevelFixture {
protected:
    void StartWith(std::vector<OpenSimpleLockInfo> pins) {
        auto* door = Door<OpenSimpleLockTrigger>("SimpleDoor");
        door->_simpleLockSettings->LockSetting = std::move(pins);
        StartLock(door);
        lock = LockAs<SimpleLockController>();
        ASSERT_NE(lock, nullptr);
        bar = screens->GetCurrentScreen<CanvasVisualBase>()->GetComponentInChildren<ProgressBarUiController>();
        ASSERT_NE(bar, nullptr);
        // The pick draws its start angle in its first frame, after the countdown has begun.
        Frames(1);
    }
    // RotateLock takes a difference, so turning from 200 to 90 passes -110.
    void TurnTo(float angle) { lock->RotateLock(angle - lock->CurrentAngle()); }
    bool LoopRuns() const { return TapticManager::Instance()->IsLoopRunning(ImpactFeedback::Light); }
    SimpleLockController* lock = nullptr;
    ProgressBarUiController* bar = nullptr;
};

TEST_F(PinLock, APinFillsInItsZoneDrainsOutsideAndOpensWhenFull) {
    StartWith({{90, 20, 1.0f, false}, {270, 20, 1.0f, false}});
    // The start angle is drawn outside the zones, so nothing fills before the first turn.
    EXPECT_FALSE(SimpleLockController::IsInZone(lock->StartLockInfos()[0], lock->CurrentAngle()));
    EXPECT_FALSE(SimpleLockController::IsInZone(lock->StartLockInfos()[1], lock->CurrentAngle()));
    ASSERT_EQ(bar->ZoneInfos().size(), 2u);
    TurnTo(90);
    Seconds(0.6);
    // OpenTime is what remains: 1.0 less 0.6 seconds leaves 0.4, and the bar shows the other 0.6
    // as filled.
    EXPECT_NEAR(lock->LockInfos[0].OpenTime, 0.4f, 0.02f);
    EXPECT_NEAR(bar->ZoneInfos()[0].ProgressImage->fillAmount, 0.6f, 0.02f);
    // 200 lies outside both zones, 70 to 110 and 250 to 290, so the 0.2 seconds are added back and
    // 0.4 becomes 0.6.
    TurnTo(200);
    Seconds(0.2);
    EXPECT_NEAR(lock->LockInfos[0].OpenTime, 0.6f, 0.02f) << "leaving drains at the same rate";
    TurnTo(90);
    Seconds(0.55);
    EXPECT_FALSE(lock->LockInfos[0].IsOpen) << "0.6 s more are needed, not 0.4";
    // The 0.55 seconds left about 0.05 to go, and these six frames cover it.
    Seconds(0.1);
    EXPECT_TRUE(lock->LockInfos[0].IsOpen);
    EXPECT_FALSE(bar->ZoneInfos()[0].Zone->gameObject()->activeSelf());
    EXPECT_TRUE(bar->ZoneInfos()[0].ZoneCompleted->gameObject()->activeSelf());
    EXPECT_FALSE(lock->IsEnded()) << "one pin of two";
    TurnTo(270);
    Seconds(1.05);
    EXPECT_TRUE(lock->IsEnded());
    EXPECT_TRUE(lock->IsOpen());
}

TEST_F(PinLock, TheSoundAndHapticLoopRunOnExactlyTheFillingFrames) {
    StartWith({{90, 20, 1.0f, false}});
    Frames(2);
    EXPECT_FALSE(LoopRuns());
    EXPECT_FALSE(bar->IsFillingState());
    TurnTo(90);
    Frames(1);
    EXPECT_TRUE(LoopRuns()) << "the first filling frame";
    EXPECT_TRUE(bar->IsFillingState());
    TurnTo(200);
    Frames(1);
    EXPECT_FALSE(LoopRuns()) << "the first frame in which nothing fills";
    EXPECT_FALSE(bar->IsFillingState());
    TurnTo(90);
    Frames(3);
    ASSERT_TRUE(LoopRuns());
    lock->SkipLock(); // ended while filling: the bar lets go of both
    Frames(1);
    EXPECT_FALSE(LoopRuns());
    EXPECT_FALSE(bar->IsFillingState());
}

TEST_F(PinLock, TheBarsHideStopsTheLoop) {
    StartWith({{90, 20, 1.0f, false}});
    TurnTo(90);
    Frames(2);
    ASSERT_TRUE(LoopRuns());
    bar->Hide();
    EXPECT_FALSE(LoopRuns());
    EXPECT_TRUE(bar->ZoneInfos().empty());
}

TEST_F(PinLock, StartAnglesAndBadPinSettings) {
    // Every whole degree but 359 is covered: the draw has one answer, never 360.
    const std::vector<OpenSimpleLockInfo> nearlyFull{{179, 179.5f, 1, false}};
    // The zone runs from -0.5 to 358.5. The draw is random, so it is repeated to catch a stray
    // answer.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SimpleLockController::DrawStartAngle(nearlyFull), 359);
    EXPECT_EQ(SimpleLockController::DrawStartAngle({{180, 180, 1, false}}), -1) << "no free degree: bounded, no hang";
    // A zone's ends are inside it.
    EXPECT_TRUE(SimpleLockController::IsInZone({90, 20, 1, false}, 70));
    EXPECT_TRUE(SimpleLockController::IsInZone({90, 20, 1, false}, 110));
    EXPECT_FALSE(SimpleLockController::IsInZone({90, 20, 1, false}, 110.5f));
    // The result lies above -180 and up to 180 inclusive, so 180 stays itself instead of becoming
    // -180.
    EXPECT_FLOAT_EQ(SimpleLockController::WrapAngle(350), -10);
    EXPECT_FLOAT_EQ(SimpleLockController::WrapAngle(-190), 170);
    EXPECT_FLOAT_EQ(SimpleLockController::WrapAngle(180), 180);

    // One pin has an unusable open time and the other starts open, so no pin is left to fill and
    // the lock ends by itself.
    StartWith({{90, 20, 0.0f, false}, {270, 20, 1.0f, true}});
    EXPECT_FALSE(errors.empty()) << "an open time of 0 is refused";
    EXPECT_TRUE(lock->LockInfos[0].IsOpen);
    Frames(2);
    EXPECT_TRUE(lock->IsEnded()) << "both pins count as open";
}

TEST_F(PinLock, AFingerCirclingThePickWinsTheLock) {
    StartWith({{90, 25, 0.3f, false}});
    const engine::Vector2 centre = ScreenOf(lock->_pick->position());
    auto fingerAt = [&](float degrees) {
        const float r = engine::math::Deg2Rad * degrees;
        return centre + engine::Vector2(std::cos(r), std::sin(r)) * 300.0f;
    };
    // The pick turns against the finger: a finger going round clockwise turns it up.
    float finger = 0;
    TouchDown(lock->_inputReader.Get(), fingerAt(finger));
    // 120 steps of 3 degrees make one full circle, enough to bring the pick round from wherever it
    // started. The loop aims for 80 to 100, tighter than the pin's own 65 to 115, so the pick
    // rests well inside the zone.
    for (int step = 0; step < 120 && !SimpleLockController::IsInZone({90, 10, 1, false}, lock->CurrentAngle()); ++step) {
        TouchMove(fingerAt(finger), fingerAt(finger - 3), 1);
        finger -= 3;
    }
    ASSERT_TRUE(SimpleLockController::IsInZone({90, 10, 1, false}, lock->CurrentAngle())) << lock->CurrentAngle();
    // The finger rests but stays down; half a second is more than the pin's 0.3.
    Seconds(0.5);
    EXPECT_TRUE(lock->IsEnded());
    EXPECT_TRUE(lock->IsOpen());
    TouchUp(lock->_inputReader.Get());
    FinishAttempt();
    EXPECT_TRUE(Door<OpenSimpleLockTrigger>("SimpleDoor")->IsOpened());
}

} // namespace
