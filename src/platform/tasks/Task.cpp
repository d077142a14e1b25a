/*
 * Keeps the process-wide table of suspended coroutines and the completion logic that every task
 * state shares. A waiting coroutine is entered with Register; when the awaited task finishes,
 * PostContinuations queues its continuation on the main thread, and that one calls Resume. Resume
 * and the two Destroy functions take a frame out of the table under the lock before touching it,
 * so one of them alone decides its fate. Handlers, continuations, frame destruction and resumption
 * run outside the locks, because they can call back into this code.
 */
#include "platform/tasks/Task.h"

#include <unordered_map>

#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
std::mutex g_handlersMutex;
std::vector<std::pair<int, TaskRuntime::UnobservedHandler>> g_handlers;
int g_nextHandler = 1;

struct SuspendedFrame {
    // True while the frame waits; cleared under g_framesMutex by whoever takes the frame. The
    // address alone would not do, since a new coroutine may be allocated where a freed one was.
    std::shared_ptr<std::atomic<bool>> token;
    std::weak_ptr<TaskStateBase> awaiting; // the task this coroutine computes, if any
};
std::mutex g_framesMutex;
std::unordered_map<void*, SuspendedFrame> g_frames;

// Frees a frame whose owner is gone; the task it computed reads as canceled.
void Drop(void* address, const std::shared_ptr<TaskStateBase>& awaiting) {
    // Does nothing if the task has already finished. Destroying the frame runs the destructors of
    // its locals, so g_framesMutex must not be held here.
    if (awaiting) awaiting->TrySetCanceled();
    std::coroutine_handle<>::from_address(address).destroy();
}
} // namespace

int TaskRuntime::AddUnobservedHandler(UnobservedHandler handler) {
    std::lock_guard lock(g_handlersMutex);
    g_handlers.emplace_back(g_nextHandler, std::move(handler));
    return g_nextHandler++;
}

void TaskRuntime::RemoveUnobservedHandler(int id) {
    std::lock_guard lock(g_handlersMutex);
    std::erase_if(g_handlers, [id](auto& h) { return h.first == id; });
}

void TaskRuntime::ReportUnobserved(std::exception_ptr error) {
    // Handlers run on a copy, so one may add or remove handlers without deadlock. The catch
    // matters because the caller is a destructor, where an escaping exception would end the
    // process.
    std::vector<UnobservedHandler> handlers;
    {
        std::lock_guard lock(g_handlersMutex);
        for (auto& h : g_handlers) handlers.push_back(h.second);
    }
    for (auto& h : handlers) {
        try {
            h(error);
        } catch (...) {
        }
    }
}

std::shared_ptr<std::atomic<bool>> TaskRuntime::Register(std::coroutine_handle<> frame,
                                                          std::weak_ptr<TaskStateBase> awaiting) {
    auto token = std::make_shared<std::atomic<bool>>(true);
    std::lock_guard lock(g_framesMutex);
    g_frames[frame.address()] = {token, std::move(awaiting)};
    return token;
}

void TaskRuntime::Resume(std::coroutine_handle<> frame, const std::shared_ptr<std::atomic<bool>>& token) {
    std::shared_ptr<TaskStateBase> awaiting;
    {
        std::lock_guard lock(g_framesMutex);
        // A continuation that comes after the frame was freed stops here, before the stale address
        // is used.
        if (!token->load()) return;
        token->store(false);
        auto it = g_frames.find(frame.address());
        if (it != g_frames.end()) {
            awaiting = it->second.awaiting.lock();
            g_frames.erase(it);
        }
    }
    if (awaiting && awaiting->OwnerGone()) {
        Drop(frame.address(), awaiting);
        return;
    }
    // Otherwise this reference would keep the state alive past the coroutine's own end, delaying
    // its destructor and any failure report.
    awaiting.reset();
    frame.resume();
}

void TaskRuntime::DestroyOrphaned() {
    std::vector<std::pair<void*, std::shared_ptr<TaskStateBase>>> orphans;
    {
        std::lock_guard lock(g_framesMutex);
        for (auto it = g_frames.begin(); it != g_frames.end();) {
            auto awaiting = it->second.awaiting.lock();
            if (awaiting && awaiting->OwnerGone()) {
                // Cleared before the lock is released, so a continuation already queued for this
                // frame finds it taken.
                it->second.token->store(false);
                orphans.emplace_back(it->first, std::move(awaiting));
                it = g_frames.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Freeing a frame can release the last reference to a task another orphan awaits; that
    // one's frame is still in the list and is freed in turn.
    for (auto& [address, awaiting] : orphans) Drop(address, awaiting);
}

void TaskRuntime::DestroySuspended() {
    // Takes one frame per round and starts again from the table, since destroying a frame can
    // change the table and invalidate an iterator.
    for (;;) {
        void* address = nullptr;
        std::shared_ptr<TaskStateBase> awaiting;
        {
            std::lock_guard lock(g_framesMutex);
            if (g_frames.empty()) return;
            auto it = g_frames.begin();
            address = it->first;
            awaiting = it->second.awaiting.lock();
            it->second.token->store(false);
            g_frames.erase(it);
        }
        // The task the frame computed ends canceled: its continuations (which may hold the task
        // itself) are handed to the main thread, which the shutdown clears, instead of keeping
        // the task alive for ever.
        Drop(address, awaiting);
    }
}

int TaskRuntime::SuspendedCount() {
    std::lock_guard lock(g_framesMutex);
    return static_cast<int>(g_frames.size());
}

TaskStateBase::~TaskStateBase() {
    // Needs no lock: the last reference is gone. Awaiting, Exception() and Result() all set
    // `observed`.
    if (status == TaskStatus::Faulted && !observed && error) TaskRuntime::ReportUnobserved(error);
}

// The first completion wins. The caller stores the value or error under the same lock, so no
// reader sees a final status without it.
bool TaskStateBase::BeginComplete(TaskStatus final) {
    if (status == TaskStatus::RanToCompletion || status == TaskStatus::Canceled || status == TaskStatus::Faulted)
        return false;
    status = final;
    return true;
}

void TaskStateBase::PostContinuations() {
    std::vector<std::function<void()>> list;
    {
        std::lock_guard lock(mutex);
        // A continuation added after this swap finds the final status in OnCompleted, so it is not
        // lost.
        list.swap(continuations);
    }
    for (auto& c : list) MainThread::Post(std::move(c));
}

void TaskStateBase::OnCompleted(std::function<void()> fn, bool inlineWhenDone) {
    bool done;
    {
        // Checking and adding under one lock keeps a completion on another thread from slipping in
        // between.
        std::lock_guard lock(mutex);
        done = status == TaskStatus::RanToCompletion || status == TaskStatus::Canceled ||
               status == TaskStatus::Faulted;
        if (!done) {
            continuations.push_back(std::move(fn));
            return;
        }
    }
    if (inlineWhenDone)
        fn();
    else
        MainThread::Post(std::move(fn));
}

bool TaskStateBase::TrySetFaulted(std::exception_ptr e) {
    {
        std::lock_guard lock(mutex);
        if (!BeginComplete(TaskStatus::Faulted)) return false;
        error = e;
    }
    PostContinuations();
    return true;
}

bool TaskStateBase::TrySetCanceled() {
    {
        std::lock_guard lock(mutex);
        if (!BeginComplete(TaskStatus::Canceled)) return false;
    }
    PostContinuations();
    return true;
}

Task<void> WhenAll(const std::vector<Task<void>>& tasks) {
    TaskCompletionSource<void> source;
    auto result = source.GetTask();
    if (tasks.empty()) {
        source.TrySetResult();
        return result;
    }
    // A plain counter, so this function and the continuations must share the main thread. With
    // three pending tasks it goes 2, 1, 0, and the last continuation settles the result.
    auto remaining = std::make_shared<std::size_t>(tasks.size());
    for (auto& t : tasks) {
        if (!t.IsValid()) {
            if (--*remaining == 0) source.TrySetResult();
            continue;
        }
        t.State()->OnCompleted([source, tasks, remaining]() mutable {
            if (--*remaining > 0) return;
            if (!detail::SettleUnsuccessful(tasks, source)) source.TrySetResult();
        });
    }
    return result;
}

Task<void> Delay(int milliseconds) {
    TaskCompletionSource<void> source;
    auto task = source.GetTask();
    // Negative delays become 0; 1500 becomes 1.5 seconds. The captured source keeps the task's
    // state alive until then.
    MainThread::PostAfter(std::max(0, milliseconds) / 1000.0, [source]() mutable { source.TrySetResult(); });
    return task;
}

} // namespace engine
