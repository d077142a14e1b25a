/*
 * Checks coroutine tasks and the way they resume on the main thread. Awaiting a finished task goes
 * straight on, while completing a pending one only queues the rest, so the tests complete a
 * source, call Frames and then look at the outcome. Later tests cover combined tasks, failures and
 * cancellation, and what becomes of a suspended coroutine when the engine or its owning component
 * goes away.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Tasks : public qvtest::EngineFixture {};

// The parameters are copied into the coroutine's frame, but log is only a pointer, so the vector
// must outlive the task.
Task<int> AddLater(Task<int> a, int b, std::vector<std::string>* log) {
    log->push_back("before await");
    int v = co_await a;
    log->push_back("after await");
    co_return v + b;
}

TEST_F(Tasks, AwaitOfFinishedTaskContinuesInline) {
    std::vector<std::string> log;
    auto t = AddLater(Task<int>::FromResult(2), 3, &log);
    // No frame has run: the whole coroutine finished inside the call.
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"before await", "after await"}));
}

TEST_F(Tasks, AwaitOfPendingTaskContinuesAtTheNextLoopPoint) {
    std::vector<std::string> log;
    TaskCompletionSource<int> source;
    auto t = AddLater(source.GetTask(), 1, &log);
    EXPECT_FALSE(t.IsCompleted());
    source.SetResult(41);
    EXPECT_EQ(log.size(), 1u) << "not inline inside SetResult";
    Frames(1);
    EXPECT_EQ(t.Result(), 42);
    EXPECT_EQ(log.back(), "after await");
}

TEST_F(Tasks, CompletionFromAnotherThreadResumesOnTheMainThread) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    // Captures nothing on purpose: captures live in the lambda object, not in the coroutine frame,
    // while parameters are kept in the frame across the suspension.
    auto waiter = [](Task<int> t, std::thread::id* where) -> Task<void> {
        co_await t;
        *where = std::this_thread::get_id();
    };
    auto w = waiter(source.GetTask(), &resumedOn);
    std::thread worker([&source] { source.SetResult(1); });
    // Joining first makes sure the result is set before the frame that has to pick it up.
    worker.join();
    Frames(1);
    EXPECT_TRUE(w.IsCompletedSuccessfully());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(Tasks, UnstartedTaskWaitsForStart) {
    int ran = 0;
    auto signal = Task<void>::CreateUnstarted([&ran] { ++ran; });
    bool continued = false;
    auto waiter = [](Task<void> t, bool* flag) -> Task<void> {
        co_await t;
        *flag = true;
    };
    auto w = waiter(signal, &continued);
    // Awaiting does not start the task: it stays Created and the waiter stays suspended, however
    // many of these frames pass.
    Frames(2);
    EXPECT_EQ(signal.Status(), TaskStatus::Created);
    EXPECT_FALSE(continued);
    EXPECT_TRUE(signal.Start());
    EXPECT_FALSE(signal.Start()) << "a second start does nothing";
    Frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(continued);
}

TEST_F(Tasks, WhenAllWaitsForEveryTaskAndKeepsOrder) {
    TaskCompletionSource<int> a, b;
    auto all = WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    // Finished in reverse order, so the result {1, 2} shows that values follow the input and not
    // the order of completion.
    b.SetResult(2);
    Frames(1);
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult(1);
    Frames(1);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    auto empty = WhenAll(std::vector<Task<void>>{});
    EXPECT_TRUE(empty.IsCompletedSuccessfully());

    TaskCompletionSource<void> ok, bad;
    auto mixed = WhenAll(std::vector<Task<void>>{ok.GetTask(), bad.GetTask()});
    // The failure comes first, yet the other task is completed too before the check, since the
    // combined task waits for every input.
    bad.SetException(std::make_exception_ptr(std::runtime_error("x")));
    ok.SetResult();
    Frames(1);
    EXPECT_TRUE(mixed.IsFaulted());
    // Reading the exception marks the failure as observed, so it is not reported when the last
    // reference goes.
    mixed.Exception();
}

TEST_F(Tasks, FailuresPropagateAndCancellationThrows) {
    auto failing = []() -> Task<int> {
        throw std::runtime_error("nope");
        // Never reached, but its presence makes the lambda a coroutine. Without it the exception
        // would leave the call itself and not be stored in the task.
        co_return 1;
    };
    auto catcher = [](Task<int> t) -> Task<std::string> {
        try {
            co_await t;
        } catch (const std::exception& e) {
            co_return std::string(e.what());
        }
        co_return std::string("none");
    };
    // The failed task is already finished when awaited, so the catcher completes inline and its
    // result can be read without a frame.
    EXPECT_EQ(catcher(failing()).Result(), "nope");
    EXPECT_EQ(catcher(Task<int>::FromCanceled()).Result(), "A task was canceled.");
}

TEST_F(Tasks, UnobservedFailureIsReportedOnceItsLastReferenceGoes) {
    int reported = 0;
    const int id = TaskRuntime::AddUnobservedHandler([&reported](std::exception_ptr) { ++reported; });
    {
        TaskCompletionSource<void> source;
        // No task handle is taken, so the source holds the last reference and the report comes as
        // this scope closes.
        source.SetException(std::make_exception_ptr(std::runtime_error("lost")));
    }
    EXPECT_EQ(reported, 1);
    {
        TaskCompletionSource<void> source;
        auto t = source.GetTask();
        source.SetException(std::make_exception_ptr(std::runtime_error("seen")));
        EXPECT_NE(t.Exception(), nullptr);
    }
    EXPECT_EQ(reported, 1) << "an observed failure is not reported";
    // The handler refers to a local variable, so it must be removed before the test returns.
    TaskRuntime::RemoveUnobservedHandler(id);
}

TEST_F(Tasks, DelayFinishesAfterRealTimeEvenAtTimeScaleZero) {
    Time::SetTimeScale(0);
    auto d = Delay(100);
    // At 1/60 s a frame, five frames are about 83 ms and seven about 117 ms, on either side of the
    // 100 ms delay.
    Frames(5);
    EXPECT_FALSE(d.IsCompleted());
    Frames(2);
    EXPECT_TRUE(d.IsCompleted());
}

TEST_F(Tasks, ContinueWithRunsInlineWhenDoneAndPostedOtherwise) {
    int calls = 0;
    Task<int>::FromResult(1).ContinueWith([&calls](const Task<int>&) { ++calls; });
    EXPECT_EQ(calls, 1);
    TaskCompletionSource<int> source;
    source.GetTask().ContinueWith([&calls](const Task<int>& t) { calls += t.Result(); });
    source.SetResult(10);
    // Still 1, because the second callback is only queued by SetResult. The next frame adds its
    // 10.
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(calls, 11);
}

TEST_F(Tasks, SuspendedCoroutinesAreFreedWhenTheEngineGoes) {
    TaskCompletionSource<void> never;
    auto waiter = [](Task<void> t) -> Task<void> { co_await t; };
    auto w = waiter(never.GetTask());
    EXPECT_EQ(TaskRuntime::SuspendedCount(), 1);
    // The source is still alive here, so it is the engine's end that frees the waiting coroutine,
    // not the loss of the task it awaits.
    engine.reset();
    EXPECT_EQ(TaskRuntime::SuspendedCount(), 0);
}

// A continuation holds the task it follows until the task ends. A coroutine freed at shutdown
// ends its task canceled, so the task and what its continuations hold go too (the leak checker
// reported them when the game was stopped in the middle of its start-up).
TEST_F(Tasks, ATaskWhoseCoroutineIsFreedAtShutdownEndsCanceledAndIsReleased) {
    TaskCompletionSource<void> never;
    auto waiter = [](Task<void> t) -> Task<void> { co_await t; };
    // A weak pointer watches the state without keeping it alive, so it can tell when the last real
    // reference has gone.
    std::weak_ptr<TaskState<void>> state;
    auto seen = std::make_shared<TaskStatus>(TaskStatus::Running);
    {
        Task<void> w = waiter(never.GetTask());
        state = w.State();
        w.ContinueWith([seen](const Task<void>& t) { *seen = t.Status(); });
    }
    ASSERT_FALSE(state.expired()) << "its continuation keeps the waiting task";
    engine.reset();
    EXPECT_TRUE(state.expired());
    EXPECT_EQ(*seen, TaskStatus::Running) << "the continuation is dropped with the main thread's queue, not run";
}

} // namespace

namespace {

// A component that awaits a task in one of its own coroutines and touches its fields after.
class Awaiter : public Behaviour {
public:
    std::vector<int> seen;
    // Uses this after the await, so it may resume only while the component lives. As a member
    // coroutine it is tied to the component with no extra call.
    Task<void> AwaitValue(Task<int> t) {
        seen.push_back(co_await t);
    }
    // Not a member coroutine: the lambda is tied to the component with OwnedBy.
    Task<void> AwaitThroughLambda(Task<int> t) {
        auto body = [](Task<int> t, Awaiter* self) -> Task<void> { self->seen.push_back(co_await t); };
        // The lambda object dies on return while its coroutine may still be suspended. That works
        // because it captures nothing and gets the component as a parameter.
        return body(std::move(t), this).OwnedBy(this);
    }
};

class TaskOwnership : public qvtest::EngineFixture {};

// The owner dies while its coroutine waits; the source completes afterwards. Resuming would
// write into the freed component (heap-use-after-free under the sanitizer build).
TEST_F(TaskOwnership, AnOwnersCoroutineIsDroppedWhenTheOwnerDies) {
    enum class Kind { Member, Lambda };
    enum class End { Immediate, Deferred, CompleteBeforeSweep };
    for (Kind kind : {Kind::Member, Kind::Lambda})
        for (End end : {End::Immediate, End::Deferred, End::CompleteBeforeSweep}) {
            // Tens give the kind and units the end: 12 is the lambda form completed before the
            // sweep.
            SCOPED_TRACE(static_cast<int>(kind) * 10 + static_cast<int>(end));
            TaskCompletionSource<int> source;
            auto* go = GameObject::Create("owner");
            auto* owner = go->AddComponent<Awaiter>();
            Task<void> waiting =
                kind == Kind::Member ? owner->AwaitValue(source.GetTask()) : owner->AwaitThroughLambda(source.GetTask());
            EXPECT_EQ(TaskRuntime::SuspendedCount(), 1);
            switch (end) {
            case End::Immediate: DestroyImmediate(go); break;
            case End::Deferred:
                Destroy(go);
                Frames(1);
                break;
            case End::CompleteBeforeSweep:
                // Completed in the same frame as the death: the resume itself must refuse.
                DestroyImmediate(go);
                source.SetResult(1);
                // Runs the queued resume at once, with no frame in between that could clear the
                // coroutine away first.
                MainThread::RunPending();
                break;
            }
            // In the other two cases the source completes only now, after the owner is gone. The
            // third has already used its single completion.
            if (end != End::CompleteBeforeSweep) source.SetResult(7);
            Frames(2);
            EXPECT_EQ(TaskRuntime::SuspendedCount(), 0);
            // The dropped coroutine still ends its task, so whoever holds it sees a cancellation
            // and not an endless wait.
            EXPECT_TRUE(waiting.IsCanceled());
        }
}

TEST_F(TaskOwnership, ALiveOwnerAndUnownedTasksResumeAsBefore) {
    TaskCompletionSource<int> source;
    auto* owner = GameObject::Create("owner")->AddComponent<Awaiter>();
    auto a = owner->AwaitValue(source.GetTask());
    auto b = owner->AwaitThroughLambda(source.GetTask());
    // An unowned coroutine outlives the object it was handed.
    std::vector<int> free;
    auto unowned = [](Task<int> t, std::vector<int>* out) -> Task<void> { out->push_back(co_await t); };
    auto c = unowned(source.GetTask(), &free);
    source.SetResult(3);
    Frames(1);
    // Both owned coroutines wait on the same source, and one completion resumes each of them once,
    // within one frame.
    EXPECT_EQ(owner->seen, (std::vector<int>{3, 3}));
    EXPECT_EQ(free, (std::vector<int>{3}));
    EXPECT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully() && c.IsCompletedSuccessfully());
}

TEST_F(Tasks, WhenAllTreatsAnEmptyTaskAsFinished) {
    TaskCompletionSource<int> a;
    // A default-made task has no result of its own. It counts as finished and fills its place with
    // 0, so only the first input holds up the whole.
    auto all = WhenAll(std::vector<Task<int>>{a.GetTask(), Task<int>()});
    auto allEmpty = WhenAll(std::vector<Task<int>>{Task<int>(), Task<int>()});
    EXPECT_TRUE(allEmpty.IsCompletedSuccessfully());
    EXPECT_EQ(allEmpty.Result(), (std::vector<int>{0, 0}));
    a.SetResult(4);
    Frames(1);
    EXPECT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{4, 0}));
}

} // namespace
