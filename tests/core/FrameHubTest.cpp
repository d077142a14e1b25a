/*
 * Checks the per-frame hub and the delay manager that the rest of the game hangs its callbacks on.
 * The hub raises periodic ticks and an update event, runs lists of updaters that may change while
 * they are being run, and relays pause, quit and unobserved task failures. The delay manager calls
 * back after a time, a number of frames or a custom condition. Tests subscribe callbacks and step
 * frames, which last 1/60 second unless a test sets the next one or the time scale.
 */
#include <gtest/gtest.h>

#include "core/singletons/DelayManager.h"
#include "core/singletons/MainGameComponent.h"
#include "core/singletons/WaitAll.h"
#include "core/singletons/WaitForComplete.h"
#include "platform/render/assets/Shader.h"
#include "support/EngineFixture.h"

using namespace qv;
using engine::Time;

namespace {

class FrameHub : public qvtest::EngineFixture {};

TEST_F(FrameHub, AllTicksFireInTheFirstFrameInOrderBeforeUpdate) {
    auto* hub = MainGameComponent::Instance();
    std::vector<std::string> log;
    hub->OftenUpdateEvent.Subscribe([&] { log.push_back("1s"); });
    hub->SometimeUpdateEvent.Subscribe([&] { log.push_back("5s"); });
    hub->RarelyUpdateEvent.Subscribe([&] { log.push_back("30s"); });
    hub->UpdateEvent.Subscribe([&] { log.push_back("update"); });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"1s", "5s", "30s", "update"}));
    log.clear();
    // With the first frame done, 59 more add up to less than a second, so no tick is due yet.
    Frames(59);
    EXPECT_EQ(std::count(log.begin(), log.end(), "1s"), 0) << "the overshoot is dropped, ticks drift later";
    // Two frames instead of one, so that the test does not hang on whether sixty rounded sixtieths
    // reach exactly one second.
    Frames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "1s"), 1);
}

TEST_F(FrameHub, AFrameLongerThanThirtySecondsFiresEachTickOnce) {
    auto* hub = MainGameComponent::Instance();
    int often = 0, sometime = 0, rarely = 0;
    hub->OftenUpdateEvent.Subscribe([&] { ++often; });
    hub->SometimeUpdateEvent.Subscribe([&] { ++sometime; });
    hub->RarelyUpdateEvent.Subscribe([&] { ++rarely; });
    Frames(1);
    // Longer than all three periods. The one-second tick could have been due 31 times, yet missed
    // ticks are not made up: each fires once here and once in the first frame, which gives 2.
    Clock().SetNextFrameDuration(31.0);
    Frames(1);
    EXPECT_EQ(often, 2);
    EXPECT_EQ(sometime, 2);
    EXPECT_EQ(rarely, 2);
    // Four seconds, less than the five-second period counted anew from the long frame. If the
    // extra time had been carried over, a third tick could come early.
    Frames(60 * 4);
    EXPECT_EQ(sometime, 2) << "each counter restarted from its full period";
}

struct Counter {
    int calls = 0;
    void Tick() { ++calls; }
};

TEST_F(FrameHub, UpdaterListsRunDuplicatesAndRemoveOneEntry) {
    auto* hub = MainGameComponent::Instance();
    Counter c;
    // Two separately built actions on the same object and method count as equal, which is what
    // lets the removal below find an entry without keeping the original action.
    hub->AddUpdater(EngineUpdateType::Default, engine::Action<>(&c, &Counter::Tick));
    hub->AddUpdater(EngineUpdateType::Default, engine::Action<>(&c, &Counter::Tick));
    Frames(1);
    EXPECT_EQ(c.calls, 2);
    // Takes out one of the two equal entries, not both. The other runs once more, so the count
    // goes from 2 to 3.
    hub->RemoveUpdater(EngineUpdateType::Default, engine::Action<>(&c, &Counter::Tick));
    Frames(1);
    EXPECT_EQ(c.calls, 3);
    Counter late, fixed;
    hub->AddUpdater(EngineUpdateType::Late, engine::Action<>(&late, &Counter::Tick));
    hub->AddUpdater(EngineUpdateType::Fixed, engine::Action<>(&fixed, &Counter::Tick));
    Frames(60);
    EXPECT_EQ(late.calls, 60);
    // Sixty frames last one second, which holds about 50 physics steps. The tolerance of one
    // covers where in a step the count begins and ends.
    EXPECT_NEAR(fixed.calls, 50, 1);
    engine::LogCapture capture;
    // A kind the hub has no list for is reported as a single error. The capture has to exist
    // before this call to see it.
    hub->AddUpdater(static_cast<EngineUpdateType>(7), [] {});
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

TEST_F(FrameHub, UpdaterAddedDuringThePassRunsInTheSamePass) {
    auto* hub = MainGameComponent::Instance();
    int added = 0;
    bool once = false;
    hub->AddUpdater(EngineUpdateType::Default, [&] {
        if (once) return;
        once = true;
        hub->AddUpdater(EngineUpdateType::Default, [&] { ++added; });
    });
    // One frame is enough, since the pass also reaches entries that were put behind the running
    // one. An updater that adds another on every call would therefore never let the pass end.
    Frames(1);
    EXPECT_EQ(added, 1);
}

// Updaters run in place: one that removes itself (its own callable is then gone from the list)
// or an earlier one, while others are added behind it, must neither be called through freed
// memory nor make the pass skip the next one.
TEST_F(FrameHub, UpdatersRemovingThemselvesAndOthersDuringThePassAreSafe) {
    auto* hub = MainGameComponent::Instance();
    std::vector<std::string> log;
    const std::string padding(64, 'x'); // a capture too large to sit inside the callable
    engine::Action<> first = [&log, padding] { log.push_back("first"); };
    // Declared before it is assigned, so that the lambda can capture it by reference and hand it
    // to RemoveUpdater.
    engine::Action<> self;
    self = [&, padding] {
        log.push_back("self");
        hub->RemoveUpdater(EngineUpdateType::Default, self);
        hub->RemoveUpdater(EngineUpdateType::Default, first);
        // Added while self is still running and already off the list, so the storage behind the
        // list may be moved or reused under it.
        for (int i = 0; i < 100; ++i) hub->AddUpdater(EngineUpdateType::Default, [&log, padding] { log.push_back("added"); });
        // Reads a capture after the callable's own entry is gone. The hub must keep the callable
        // alive until it returns for this to log 64.
        log.push_back("self " + std::to_string(padding.size()));
    };
    engine::Action<> after = [&log, padding] { log.push_back("after"); };
    hub->AddUpdater(EngineUpdateType::Default, first);
    hub->AddUpdater(EngineUpdateType::Default, self);
    hub->AddUpdater(EngineUpdateType::Default, after);
    Frames(1);
    ASSERT_GE(log.size(), 4u);
    // Removing self and first shifts the later entries forward, and after must still get its turn
    // in this pass. The added ones follow it.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"first", "self", "self 64", "after"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "added"), 100);
    // Three entries less the two removed, plus the hundred added, leave 101. The next pass calls
    // each of them once, starting with after.
    EXPECT_EQ(hub->UpdaterCount(EngineUpdateType::Default), 101);
    log.clear();
    Frames(1);
    EXPECT_EQ(log.front(), "after");
    EXPECT_EQ(log.size(), 101u);
}

TEST_F(FrameHub, TimeScaleZeroKeepsTicksAndRealDelaysButStopsScaledOnes) {
    auto* hub = MainGameComponent::Instance();
    auto* delays = DelayManager::Instance();
    Time::SetTimeScale(0);
    int updates = 0, ticks = 0;
    bool scaled = false, real = false, fixedKind = false;
    hub->AddUpdater(EngineUpdateType::Default, [&] { ++updates; });
    hub->OftenUpdateEvent.Subscribe([&] { ++ticks; });
    delays->ExecuteInTime(0.5f, [&] { scaled = true; });
    delays->ExecuteInTimeUnscaled(0.5f, [&] { real = true; });
    delays->ExecuteInTime(TimeUpdateType::Fixed, 0.5f, [&] { fixedKind = true; });
    // Two seconds of real time. The one-second tick fires in the first frame and once more about a
    // second later, and the real delay of half a second has long run out.
    Frames(120);
    EXPECT_EQ(updates, 120);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    EXPECT_FALSE(fixedKind) << "the Fixed kind waits scaled seconds";
    Time::SetTimeScale(1);
    // 31 frames are just over the half second the scaled delays wait for. They had gathered
    // nothing while the scale was zero, so they need the full time now.
    Frames(31);
    EXPECT_TRUE(scaled);
    EXPECT_TRUE(fixedKind);
}

TEST_F(FrameHub, FrameCountsAndImmediateForms) {
    auto* delays = DelayManager::Instance();
    bool zero = false, one = false, all = false;
    delays->ExecuteInNFrames(0, [&] { zero = true; });
    EXPECT_TRUE(zero) << "zero frames calls back inside the call";
    // An empty list has nothing to wait for, so this too calls back before it returns and not a
    // frame later.
    delays->WaitAll({}, [&] { all = true; });
    EXPECT_TRUE(all);
    delays->ExecuteInNFrames(1, [&] { one = true; });
    EXPECT_FALSE(one);
    Frames(1);
    EXPECT_TRUE(one);
    int three = -1;
    const int start = Time::frameCount();
    // Stores how many frames have passed at the moment of the call. Five frames are run, so a late
    // callback would show as 4 or 5 and not pass unnoticed.
    delays->ExecuteInNFrames(3, [&] { three = Time::frameCount() - start; });
    Frames(5);
    EXPECT_EQ(three, 3);
}

TEST_F(FrameHub, StoppedDelaysNeverCallBackAndEmptyHandlesAreIgnored) {
    auto* delays = DelayManager::Instance();
    bool called = false;
    auto handle = delays->ExecuteInTime(0.1f, [&] { called = true; });
    delays->StopExecuter(handle);
    // A default-built handle stands for no routine. Callers may therefore stop a handle they never
    // filled.
    delays->StopExecuter(engine::RoutineHandle{});
    Frames(30);
    EXPECT_FALSE(called);
    // Waiting on handles in turn.
    bool a = false, afterBoth = false;
    auto h1 = delays->ExecuteInNFrames(2, [&] { a = true; });
    auto h2 = delays->ExecuteInNFrames(4, [] {});
    // Copies the value of a, so a true result also shows that the first delay's own callback ran
    // earlier. After 3 frames only h1 is done; h2 needs 4.
    delays->WaitAll({h1, h2}, [&] { afterBoth = a; });
    Frames(3);
    EXPECT_FALSE(afterBoth);
    Frames(2);
    EXPECT_TRUE(afterBoth);
}

TEST_F(FrameHub, LatePassRunsQueuedCallbacksAndDefersThoseQueuedDuringIt) {
    auto* delays = DelayManager::Instance();
    std::vector<int> frames;
    delays->ExecuteBeforeLateUpdate([&] {
        frames.push_back(Time::frameCount());
        // Queued while the pass is running, so it must wait for the next frame. Run at once, a
        // callback that queues itself again would keep the pass going forever.
        delays->ExecuteBeforeLateUpdate([&] { frames.push_back(Time::frameCount()); });
    });
    delays->ExecuteBeforeLateUpdate(nullptr);
    Frames(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    // Zero also shows that the null callback above did not stay in the queue.
    EXPECT_EQ(delays->LateQueueCount(), 0);
}

TEST_F(FrameHub, EndOfFrameAndCustomConditions) {
    auto* delays = DelayManager::Instance();
    bool end = false;
    delays->ExecuteInEndOnFrame([&] { end = true; });
    Frames(1);
    EXPECT_TRUE(end);

    auto waiter = std::make_shared<WaitForComplete>();
    auto list = std::make_shared<WaitAll::List>();
    list->push_back(waiter);
    bool released = false;
    // The list is shared with the condition, and the waiter is held by both the list and this
    // test, so completing it here is seen by the running routine.
    delays->ExecuteCustomRoutine(std::make_shared<WaitAll>(list), [&] { released = true; });
    Frames(3);
    EXPECT_FALSE(released);
    waiter->Complete();
    Frames(1);
    EXPECT_TRUE(released);
    // Puts a completed waiter back to waiting, so that one object can be used for several waits.
    waiter->SetDefaults();
    EXPECT_TRUE(waiter->KeepWaiting());
    EXPECT_FALSE(WaitAll(std::make_shared<WaitAll::List>()).KeepWaiting());
}

TEST_F(FrameHub, QuitAndPauseAreRelayed) {
    auto* hub = MainGameComponent::Instance();
    std::vector<bool> pauses;
    int quits = 0;
    hub->ApplicationPauseEvent.Subscribe([&](bool p) { pauses.push_back(p); });
    hub->ApplicationQuitEvent.Subscribe([&] { ++quits; });
    Frames(1);
    engine->NotifyPause(true);
    Frames(1);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    // A pause must not set the quitting flag. The quit notice below sets it and raises its event
    // at once, with no frame in between.
    EXPECT_FALSE(MainGameComponent::IsQuiting());
    engine->NotifyQuit();
    EXPECT_TRUE(MainGameComponent::IsQuiting());
    EXPECT_EQ(quits, 1);
}

TEST_F(FrameHub, UnobservedTaskFailureIsLogged) {
    MainGameComponent::Instance();
    engine::LogCapture capture;
    {
        // Leaving the block destroys the source with its exception unobserved, and the count is
        // taken after that.
        engine::TaskCompletionSource<void> source;
        source.SetException(std::make_exception_ptr(std::runtime_error("forgotten failure")));
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "forgotten failure"), 1);
}

} // namespace

namespace {
TEST_F(FrameHub, PublishesRealTimeToShaders) {
    MainGameComponent::Instance();
    // With scaled time stopped, values that still move must come from the real clock: x is the
    // time since startup and y the length of the last frame.
    engine::Time::SetTimeScale(0);
    Frames(3);
    const engine::Vector4 v = engine::Shader::GetGlobalVector("_UnscaledTime");
    EXPECT_NEAR(v.x, engine::Time::realtimeSinceStartup(), 1e-4);
    EXPECT_NEAR(v.y, 1.f / 60.f, 1e-4);
}
} // namespace
