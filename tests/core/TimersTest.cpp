/*
 * Drives timers and the keyed call throttle through simulated frames and checks when their
 * callbacks fire. A test subscribes to the events, starts the timer and then advances time with
 * Frames; the counts fit a step of 1/60 second. Start only queues a timer with the updater, so one
 * frame passes before it moves. Setting the global time scale to zero separates the scaled clock
 * from the real one.
 */
#include <gtest/gtest.h>

#include "core/singletons/CustomUpdater.h"
#include "core/singletons/MulticallLockerManager.h"
#include "core/time/TimerBase.h"
#include "support/EngineFixture.h"

using namespace qv;
using namespace qv::CustomUpdate;

namespace {

class Timers : public qvtest::EngineFixture {};

TEST_F(Timers, StartedTimerFirstTicksTheNextFrameAndCompletesOnce) {
    auto timer = Timer::Create(0.1f);
    std::vector<float> ticks;
    float valueInTick = -1, valueInComplete = -1;
    bool runningInComplete = true;
    int completes = 0;
    timer->OnTick.Subscribe([&](float d) {
        ticks.push_back(d);
        valueInTick = timer->CurrentValue();
    });
    timer->OnComplete.Subscribe([&] {
        ++completes;
        valueInComplete = timer->CurrentValue();
        runningInComplete = timer->IsRunning();
    });
    Frames(1);
    timer->Start();
    Frames(1);
    EXPECT_TRUE(ticks.empty()) << "registration applies at the end of the frame";
    // 0.1 s is six steps of 1/60 s, so these frames take the timer just to its end.
    Frames(6);
    EXPECT_EQ(completes, 1);
    // The last tick still sees the full value, while OnComplete runs after the value went back to
    // 0 and the timer stopped.
    EXPECT_FLOAT_EQ(valueInTick, 0.1f);
    EXPECT_FLOAT_EQ(valueInComplete, 0.f);
    EXPECT_FALSE(runningInComplete);
    Frames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(CustomUpdater::Instance()->ScaledCount(), 0);
}

TEST_F(Timers, ZeroLengthCompleteAndPause) {
    auto zero = Timer::Create(0.f);
    int done = 0;
    zero->OnComplete.Subscribe([&] { ++done; });
    zero->Start();
    Frames(2);
    EXPECT_EQ(done, 1);

    auto never = Timer::Create(5.f);
    float tick = 0;
    int completes = 0;
    never->OnTick.Subscribe([&](float d) { tick = d; });
    never->OnComplete.Subscribe([&] { ++completes; });
    // Complete also works on a timer that was not started: listeners get a tick with the full 5 s
    // and one completion.
    never->Complete();
    EXPECT_FLOAT_EQ(tick, 5.f);
    EXPECT_EQ(completes, 1);

    auto paused = Timer::Create(10.f);
    paused->Start();
    // The first frame registers the timer and the other ten advance it by about 0.17 s, far short
    // of 10 s.
    Frames(11);
    paused->Pause();
    const float kept = paused->CurrentValue();
    EXPECT_GT(kept, 0.f);
    Frames(10);
    EXPECT_FLOAT_EQ(paused->CurrentValue(), kept);
    paused->Resume();
    Frames(1);
    EXPECT_GT(paused->CurrentValue(), kept);
}

TEST_F(Timers, UnscaledTimerRunsAtTimeScaleZeroScaledOneDoesNot) {
    engine::Time::SetTimeScale(0);
    auto scaled = Timer::Create(0.2f);
    auto real = UnscaledTimer::Create(0.2f);
    bool scaledDone = false, realDone = false;
    scaled->OnComplete.Subscribe([&] { scaledDone = true; });
    real->OnComplete.Subscribe([&] { realDone = true; });
    scaled->Start();
    real->Start();
    Frames(20);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
}

TEST_F(Timers, ThrottleLocksAKeyForItsRealTime) {
    const MulticallInfo info{"hit", 0.05f};
    EXPECT_TRUE(MulticallLockerUtils::TryPlay(info));
    EXPECT_FALSE(MulticallLockerUtils::TryPlay(info));
    EXPECT_TRUE(MulticallLockerUtils::TryPlay(MulticallInfo::Default())) << "an empty key is never refused";
    EXPECT_TRUE(MulticallLockerUtils::TryPlay(MulticallInfo::Default()));
    EXPECT_TRUE(MulticallLockerUtils::TryPlay({"zero", 0.f}));
    EXPECT_TRUE(MulticallLockerUtils::TryPlay({"zero", 0.f}));
    engine::Time::SetTimeScale(0);
    // Four frames are about 0.067 s of real time, past the 0.05 s lock, although scaled time
    // stands still.
    Frames(4);
    EXPECT_TRUE(MulticallLockerUtils::TryPlay(info));
}

} // namespace
