/*
 * Checks how coroutine routines started on a behaviour advance with the frame loop: when each kind
 * of wait ends, and what stops a routine. StartRoutine runs the body up to its first yield within
 * the call; after that only frames move it on. The tests record frame numbers or steps through
 * pointers given to the coroutine, advance frames and compare. Stopping by handle, deactivation or
 * destruction is also checked for a routine that another one is waiting for.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Adds nothing to Behaviour; the tests only need a component to start routines on.
class Host : public Behaviour {};

class Routines : public qvtest::EngineFixture {
protected:
    Host* MakeHost(const char* name = "Host") { return GameObject::Create(name)->AddComponent<Host>(); }
};

// Logs the frame number before each wait and the negated number at the end, so {0, 1, -2} means
// steps in frames 0 and 1 and the finish in frame 2. A kind of wait not named here would yield
// nothing and let the loop run straight through.
Routine Steps(std::vector<int>* out, RoutineWait wait, int steps) {
    for (int i = 0; i < steps; ++i) {
        out->push_back(Time::frameCount());
        if (std::holds_alternative<std::monostate>(wait)) co_yield nullptr;
        else if (auto* s = std::get_if<WaitForSeconds>(&wait)) co_yield *s;
        else if (auto* r = std::get_if<WaitForSecondsRealtime>(&wait)) co_yield *r;
        else if (std::holds_alternative<WaitForEndOfFrame>(wait)) co_yield WaitForEndOfFrame{};
    }
    out->push_back(-Time::frameCount());
}

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    std::vector<int> frames;
    auto* host = MakeHost();
    auto handle = host->StartRoutine(Steps(&frames, std::monostate{}, 2));
    EXPECT_EQ(frames, (std::vector<int>{0}));
    EXPECT_FALSE(handle.IsDone());
    Frames(2);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, -2}));
    EXPECT_TRUE(handle.IsDone());
}

struct WaitCase {
    const char* name;
    float timeScale;
    RoutineWait wait;
    // Half a second is 0.5 * 60 = 30 frames, and at double time scale 15.
    int framesToFinish; // at 60 frames a second
};

class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, FinishesAfterTheExpectedFrames) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    std::vector<int> frames;
    auto handle = MakeHost()->StartRoutine(Steps(&frames, c.wait, 1));
    int n = 0;
    // The cap ends the row that never finishes: there the expected count of 200 means that the
    // wait was given up.
    while (!handle.IsDone() && n < 200) {
        Frames(1);
        ++n;
    }
    EXPECT_EQ(n, c.framesToFinish) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaits,
    ::testing::Values(WaitCase{"next frame", 1.f, std::monostate{}, 1},
                      WaitCase{"next frame at scale 0", 0.f, std::monostate{}, 1},
                      WaitCase{"end of frame", 1.f, WaitForEndOfFrame{}, 1},
                      WaitCase{"scaled half second", 1.f, WaitForSeconds{0.5f}, 30},
                      WaitCase{"scaled at double speed", 2.f, WaitForSeconds{0.5f}, 15},
                      WaitCase{"scaled at scale 0 never", 0.f, WaitForSeconds{0.5f}, 200},
                      WaitCase{"real half second at scale 0", 0.f, WaitForSecondsRealtime{0.5f}, 30},
                      WaitCase{"zero seconds waits a frame", 1.f, WaitForSeconds{0.f}, 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "next
        // frame" becomes "next_frame".
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Routines, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    struct Late : Behaviour {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    std::vector<std::string> log;
    auto* host = MakeHost();
    host->gameObject()->AddComponent<Late>()->log = &log;
    Frames(1);
    // The log is passed as a parameter because parameters are copied into the coroutine's frame,
    // while a lambda's captures stay in the lambda object.
    auto r = [](std::vector<std::string>* log) -> Routine {
        co_yield WaitForEndOfFrame{};
        log->push_back("end");
    };
    host->StartRoutine(r(&log));
    Frames(1);
    // The first "late" is from the frame before the routine started. In the second frame the
    // routine resumes after LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"late", "late", "end"}));
}

TEST_F(Routines, WaitingForAnotherRoutineAndNestedYield) {
    std::vector<std::string> log;
    auto* host = MakeHost();
    auto inner = [](std::vector<std::string>* log) -> Routine {
        log->push_back("inner start");
        co_yield nullptr;
        co_yield nullptr;
        log->push_back("inner end");
    };
    auto outer = [inner](std::vector<std::string>* log) -> Routine {
        // The inner routine begins within the same StartRoutine call. Its two yields end in frames
        // 1 and 2, and the outer one goes on in frame 2 without losing another frame.
        co_yield inner(log);
        log->push_back("outer after");
    };
    auto handle = host->StartRoutine(outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"inner start"}));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer after"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(Routines, CustomConditionAskedOncePerFrame) {
    struct Counter : CustomYieldInstruction {
        int asked = 0;
        // The counts 1 and 2 keep waiting and 3 ends it. Two frames give two questions, so none is
        // asked during the StartRoutine call.
        bool KeepWaiting() override { return ++asked < 3; }
    };
    auto cond = std::make_shared<Counter>();
    bool done = false;
    auto r = [](std::shared_ptr<Counter> c, bool* done) -> Routine {
        co_yield c;
        *done = true;
    };
    MakeHost()->StartRoutine(r(cond, &done));
    Frames(2);
    EXPECT_EQ(cond->asked, 2);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_EQ(cond->asked, 3);
    EXPECT_TRUE(done);
}

TEST_F(Routines, StoppedByHandleByDeactivationAndByDestroyButNotByDisable) {
    std::vector<int> a, b, c, d;
    auto forever = [](std::vector<int>* out) -> Routine {
        for (;;) {
            out->push_back(Time::frameCount());
            co_yield nullptr;
        }
    };
    auto* h1 = MakeHost("H1");
    auto* h2 = MakeHost("H2");
    auto* h3 = MakeHost("H3");
    auto* h4 = MakeHost("H4");
    auto handle = h1->StartRoutine(forever(&a));
    h2->StartRoutine(forever(&b));
    h3->StartRoutine(forever(&c));
    h4->StartRoutine(forever(&d));
    Frames(1);
    handle.Stop();
    h2->gameObject()->SetActive(false);
    Destroy(h3);
    h4->SetEnabled(false);
    Frames(3);
    // One entry from the start call and one from the single frame before the stop.
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 2u);
    EXPECT_EQ(c.size(), 2u);
    // The same two entries plus one for each of the three later frames.
    EXPECT_EQ(d.size(), 5u) << "disabling the behaviour alone keeps its routines";
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(engine::RoutineScheduler::Of(*engine).RunningCount(), 1);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    auto* host = MakeHost();
    host->gameObject()->SetActive(false);
    LogCapture capture;
    std::vector<int> frames;
    auto handle = host->StartRoutine(Steps(&frames, std::monostate{}, 1));
    // The refused routine does not even run its first step, and the caller gets an empty handle,
    // not a finished one.
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(capture.Count(LogLevel::Error, "inactive"), 1);
}

TEST_F(Routines, RoutineStoppingItselfAndThrowing) {
    auto* host = MakeHost();
    // Passed by pointer, because the first step runs before StartRoutine has returned the handle.
    // The routine reads it only after its first yield.
    RoutineHandle self;
    int steps = 0;
    auto r = [](RoutineHandle* self, int* steps) -> Routine {
        ++*steps;
        co_yield nullptr;
        ++*steps;
        self->Stop();
        co_yield nullptr;
        ++*steps;
    };
    self = host->StartRoutine(r(&self, &steps));
    Frames(3);
    // One step in the start call and one in the first frame; after Stop the routine is not resumed
    // from its next yield.
    EXPECT_EQ(steps, 2);
    LogCapture capture;
    auto thrower = []() -> Routine {
        // Yields first so that the exception comes out of the frame loop and not out of the start
        // call.
        co_yield nullptr;
        throw std::runtime_error("bad step");
    };
    auto h = host->StartRoutine(thrower());
    Frames(1);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(capture.Count(LogLevel::Error, "bad step"), 1);
}

} // namespace

namespace {

// Only the loop may resume a routine: awaiting a task inside one is refused at compile time,
// waiting for it goes through a routine wait.
template <typename P, typename A>
concept CanAwait = requires(P& promise, A awaitable) { promise.await_transform(awaitable); };
// Asks only whether await_transform accepts the type, so an overload that took tasks would break
// the build here.
static_assert(!CanAwait<Routine::promise_type, Task<void>>);
static_assert(!CanAwait<Routine::promise_type, Task<int>>);

TEST_F(Routines, WaitForTaskResumesOnlyFromTheLoop) {
    TaskCompletionSource<int> source;
    std::vector<int> log;
    auto r = [](Task<int> t, std::vector<int>* log) -> Routine {
        co_yield WaitForTask{t};
        log->push_back(t.Result());
        co_yield nullptr;
        log->push_back(-1);
    };
    auto handle = MakeHost()->StartRoutine(r(source.GetTask(), &log));
    Frames(2);
    EXPECT_TRUE(log.empty());
    source.SetResult(5);
    Frames(1);
    // Only 5: had SetResult resumed the routine itself, this frame would already have passed the
    // second yield and added -1.
    EXPECT_EQ(log, (std::vector<int>{5}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{5, -1}));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(Routines, StoppingAParentStopsTheRoutineItYielded) {
    int innerTicks = 0;
    auto inner = [](int* ticks) -> Routine {
        for (;;) {
            ++*ticks;
            co_yield nullptr;
        }
    };
    auto outer = [inner](int* ticks) -> Routine { co_yield inner(ticks); };
    enum class How { Handle, Deactivate, Destroy };
    for (How how : {How::Handle, How::Deactivate, How::Destroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        // The inner routine writes to this shared counter, so each way of stopping starts again
        // from zero.
        innerTicks = 0;
        auto* host = MakeHost();
        auto handle = host->StartRoutine(outer(&innerTicks));
        Frames(1);
        // One tick in the start call and one in the frame. The count must stay at 2 through the
        // four frames after the stop.
        EXPECT_EQ(innerTicks, 2);
        if (how == How::Handle) handle.Stop();
        if (how == How::Deactivate) host->gameObject()->SetActive(false);
        if (how == How::Destroy) Destroy(host->gameObject());
        Frames(4);
        EXPECT_EQ(innerTicks, 2);
        // Zero means that neither the parent nor the routine it was waiting for is still
        // scheduled.
        EXPECT_EQ(engine::RoutineScheduler::Of(*engine).RunningCount(), 0);
    }
}

} // namespace
