// One lock attempt from the door back to play, for each way it can end, on the fixture level:
// what the door, the level and the screens show, when, and that an attempt ends only once.
#include <gtest/gtest.h>

#include "gameplay/locks/pins/SimpleLockController.h"
#include "gameplay/locks/screens/FinishLockScreen.h"
#include "gameplay/locks/screens/LockScreenBase.h"
#include "gameplay/locks/screens/TimerUiComponent.h"
#include "gameplay/locks/screens/TutorialScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/locks/LockLevelFixture.h"
#include "levels/CameraController.h"
#include "platform/animation/Animator.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Text.h"

using namespace qv;

namespace {

// Runs whole attempts through the pin lock's door and checks what is left behind. The screen log
// is filled by a subscription on the screens manager, so WatchScreens has to follow the SetUp that
// fetched that manager, and the log must be cleared by hand when a test rebuilds the level,
// because it belongs to the test object and not to the level. ShownAt then turns the log into
// times for comparing with the moment the lock ended.
class LockAttempt : public qvtest::LockLevelFixture {
protected:
    OpenSimpleLockTrigger* PinDoor() const { return Door<OpenSimpleLockTrigger>("SimpleDoor"); }
    void PressSkip() {
        auto* screen = screens->GetCurrentScreen<LockScreenBase>();
        ASSERT_NE(screen, nullptr);
        screen->_skipButton->onClick.Invoke();
    }
    // Watches the screens: the time each screen became current.
    void WatchScreens() {
        screens->CurrentScreen.OnValueChangedEvent.Subscribe([this](engine::Ref<CanvasVisualBase> screen) {
            if (screen) shown.push_back({screen->ScreenName(), engine::Time::time()});
        });
    }
    // Gives the first time a screen came up, or -1 if it never did; game time is not negative, so
    // a result of at least 0 means shown.
    double ShownAt(const std::string& name) const {
        for (const auto& entry : shown)
            if (entry.first == name) return entry.second;
        return -1;
    }
    std::vector<std::pair<std::string, double>> shown;
};

TEST_F(LockAttempt, EachWayOfEndingOpensTheDoorOrLosesTheLevelWithItsScreensAndDelays) {
    enum class End { Solved, Expiry, Skip, Debug };
    struct Case {
        const char* name;
        End end;
        bool doorOpens;
        bool resultScreen;
        double gameScreenAfter; // seconds from the end to the game screen; -1: none
    };
    // Expiry is the only row that keeps the door shut and loses the level. A skip goes straight
    // back to play, while solving and the debug switch hold the result screen for a second first.
    const Case cases[] = {
        {"solved", End::Solved, true, true, 1.0},
        {"countdown expiry", End::Expiry, false, true, -1},
        {"skip video", End::Skip, true, false, 0.0},
        {"debug switch", End::Debug, true, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level for each row, since a door starts its lock only once per level.
        TearDown();
        SetUp();
        shown.clear();
        WatchScreens();
        auto* door = PinDoor();
        // The loop below waits at most 120 frames, or two seconds: half a second runs out within
        // it and 30 seconds cannot, so only the expiry row ends by the clock.
        door->_simpleLockSettings->GameTime = c.end == End::Expiry ? 0.5f : 30.0f;
        levels->_isDebug = c.end == End::Debug;
        network->answerAfter = 0.2f;
        StartLock(door);
        engine::Ref<BaseLockController> lock(Lock());
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->transform()->position(), engine::Vector3(0, 1000, 0));
        EXPECT_EQ(level->GetCameraController()->CurrentCameraType(), "OpenSimpleLock");
        EXPECT_EQ(level->GetCameraController()->CurrentTarget(), lock->transform());
        if (c.end != End::Debug) EXPECT_EQ(CurrentScreen(), "SimpleLockScreen");
        if (c.end == End::Solved) lock->CompleteLock();
        if (c.end == End::Skip) PressSkip();
        // Solving ends the lock by a direct call, the skip only when the network answers 0.2
        // seconds later, so the end is awaited rather than assumed.
        for (int i = 0; i < 120 && !lock->IsEnded(); ++i) Frames(1);
        ASSERT_TRUE(lock->IsEnded());
        const double endedAt = engine::Time::time();
        EXPECT_EQ(lock->IsOpen(), c.doorOpens);
        FinishAttempt();
        EXPECT_FALSE(lock) << "the lock object goes with its attempt";
        EXPECT_EQ(door->IsOpened(), c.doorOpens);
        EXPECT_EQ(ShownAt("FinishLockScreen") >= 0, c.resultScreen);
        if (c.gameScreenAfter < 0) {
            EXPECT_LT(ShownAt("GameScreen"), 0);
            EXPECT_EQ(level->CurrentState(), CommonLevelState::Finished);
            EXPECT_FALSE(level->FinishInfo()->IsWin);
            EXPECT_EQ(level->FinishType, "simple_lock_lose");
        } else {
            ASSERT_GE(ShownAt("GameScreen"), 0);
            EXPECT_NEAR(ShownAt("GameScreen") - endedAt, c.gameScreenAfter, 0.1);
            EXPECT_NE(level->CurrentState(), CommonLevelState::Finished);
            EXPECT_EQ(level->GetCameraController()->CurrentCameraType(), "FollowCrowdCamera");
        }
        EXPECT_FALSE(Blocked(ScreenBlockType::Transition)) << "the transition lets go";
        Enter(door);
        Frames(3);
        EXPECT_FALSE(Lock()) << "a door starts its lock once per level";
    }
}

TEST_F(LockAttempt, ALateEndChangesNothing) {
    auto* door = PinDoor();
    door->_simpleLockSettings->GameTime = 0.3f;
    // The countdown ends at 0.3 seconds and the video answers at 1.0, so the reward lands on a
    // lock that has already lost.
    network->answerAfter = 1.0f;
    StartLock(door);
    engine::Ref<BaseLockController> lock(Lock());
    PressSkip();
    Seconds(0.5);
    ASSERT_TRUE(lock && lock->IsEnded());
    EXPECT_FALSE(lock->IsOpen()) << "the countdown ran out before the video answered";
    lock->EndGame(true, false); // a board solved on the result screen
    EXPECT_FALSE(lock->IsOpen());
    FinishAttempt(); // the video's reward arrives meanwhile
    EXPECT_EQ(network->shows, 1);
    EXPECT_EQ(network->lastPlacement, "simple_lock_screen");
    EXPECT_FALSE(door->IsOpened());
    EXPECT_EQ(level->FinishType, "simple_lock_lose");
    EXPECT_FALSE(level->FinishInfo()->IsWin);
}

TEST_F(LockAttempt, ARefusedSkipLeavesTheLockRunning) {
    auto* door = PinDoor();
    // answerAfter stays 0, so the refusal has long arrived when the half second is over.
    network->grants = false;
    StartLock(door);
    PressSkip();
    Seconds(0.5);
    EXPECT_TRUE(Lock()->IsTimerActive());
    EXPECT_FALSE(Lock()->IsEnded());
    EXPECT_FALSE(Blocked(ScreenBlockType::Ad));
}

TEST_F(LockAttempt, TheTutorialComesFirstAndHoldsTheCountdown) {
    auto* door = PinDoor();
    door->_simpleLockSettings->IsTutorial = true;
    // Enter and not StartLock, which waits for a running countdown; under the tutorial it would
    // use up its full 60 frames.
    Enter(door);
    Seconds(0.5);
    ASSERT_EQ(CurrentScreen(), "TutorialScreen");
    auto* tutorial = screens->GetCurrentScreen<TutorialScreen>();
    EXPECT_FALSE(tutorial->_tutorialInfos[0].CurrentTutorialObject->activeSelf());
    EXPECT_TRUE(tutorial->_tutorialInfos[1].CurrentTutorialObject->activeSelf()) << "the pin lock's artwork";
    EXPECT_FALSE(Lock()->IsTimerActive());
    const float before = Lock()->GameTime();
    Seconds(1);
    EXPECT_EQ(Lock()->GameTime(), before);
    tutorial->_closeButton->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(CurrentScreen(), "SimpleLockScreen");
    EXPECT_TRUE(Lock()->IsTimerActive());
    Seconds(1);
    EXPECT_LT(Lock()->GameTime(), before - 0.9f);
}

TEST_F(LockAttempt, TheCountdownTextShowsMinutesAndSecondsAndWarnsAtTheWarningTime) {
    StartLock(PinDoor());
    auto* timer = screens->GetCurrentScreen<CanvasVisualBase>()->GetComponentInChildren<TimerUiComponent>();
    ASSERT_NE(timer, nullptr);
    struct Step {
        float time;
        const char* text;
        bool warning;
    };
    // Seconds are rounded up for display, so 75.5 shows 01:16 and 9.2 shows 00:10, but the warning
    // compares the raw time with 10: 10.01 is calm and 10.0 warns. The steps share one timer, so
    // the second 10.01 also proves that a warning is taken back, and -0.01 shows zero instead of a
    // negative time.
    const Step steps[] = {
        {75.5f, "Time 01:16", false}, {10.01f, "Time 00:11", false}, {10.0f, "Time 00:10", true},
        {9.2f, "Time 00:10", true},   {10.01f, "Time 00:11", false}, {-0.01f, "Time 00:00", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        // Called directly with no frame in between, so the lock's own countdown cannot overwrite
        // the text before it is read.
        timer->GameTimeChanged(step.time);
        EXPECT_EQ(timer->_timeText->text, step.text);
        EXPECT_EQ(timer->_animatorText->enabled(), step.warning);
        EXPECT_EQ(timer->_timeText->color, step.warning ? timer->_warningTextColor : timer->_defaultTextColor);
    }
}

TEST_F(LockAttempt, ADoorWithoutLockControllerOrTemplateLogsAndCanBeTriedAgain) {
    auto* door = PinDoor();
    auto kept = Controller()->_templateSimpleLock;
    Controller()->_templateSimpleLock = nullptr;
    Enter(door);
    Frames(2);
    EXPECT_FALSE(Lock());
    EXPECT_FALSE(errors.empty());
    Controller()->_templateSimpleLock = kept;
    // The same door works once the template is back: an attempt that produced no lock does not use
    // up the door's one start.
    StartLock(door);
    EXPECT_TRUE(Lock() && Lock()->IsTimerActive());
}

TEST_F(LockAttempt, DestroyingTheLevelMidAttemptLeavesNoTransitionOrLateCall) {
    // Right after the door started the attempt (the fixture's transition covers at once), and
    // during the result screen.
    for (bool atEntry : {true, false}) {
        SCOPED_TRACE(atEntry);
        TearDown();
        SetUp();
        if (atEntry) {
            Enter(PinDoor());
            ASSERT_TRUE(Controller()->IsAttemptRunning());
        } else {
            StartLock(PinDoor());
            Lock()->CompleteLock();
        }
        // Taken before the destroy, since Lock() reaches the lock through the level.
        engine::Ref<BaseLockController> lock(Lock());
        engine::Destroy(level->gameObject());
        // Outlasts the one-second wait from result screen to game screen, so a late step would
        // show.
        Seconds(2);
        EXPECT_FALSE(lock) << "the lock goes with its level";
        EXPECT_FALSE(Blocked(ScreenBlockType::Transition));
        EXPECT_NE(CurrentScreen(), "GameScreen");
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

} // namespace
