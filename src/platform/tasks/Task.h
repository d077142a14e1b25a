#pragma once
// Tasks: awaitable results on the main thread.
//
// A Task<T> coroutine starts at once and runs until its first wait. Code that awaits a task
// goes on inline when the task is already finished, otherwise at the main thread's next
// drain point of the loop, even when the task was completed from another thread. Completion
// sources make tasks that something else finishes later; unstarted tasks wait for Start().
// A task that failed and that nobody awaited reports its failure to the unobserved-failure
// handlers when its last reference goes.
//
// Owned tasks: a coroutine that is a member function of an engine Object (a component's
// `Task<void> Load()`) is owned by that object, and any task can be given an owner with
// `OwnedBy(object)`. Once the owner is destroyed the coroutine is never resumed again: its
// suspended frame is freed (at the latest at the end of the frame) and the task reads as
// canceled. Unowned tasks resume whatever happens to the objects they touch.

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/tasks/MainThread.h"

namespace engine {

enum class TaskStatus { Created, Running, RanToCompletion, Canceled, Faulted };

class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("A task was canceled.") {}
};

struct Unit {};

namespace detail {
template <typename T> using TaskStored = std::conditional_t<std::is_void_v<T>, Unit, T>;
}

// Process-wide task machinery: failure reporting and the frames of suspended coroutines.
class TaskRuntime {
public:
    using UnobservedHandler = std::function<void(std::exception_ptr)>;
    // Thread-safe. Returns an id for RemoveUnobservedHandler.
    static int AddUnobservedHandler(UnobservedHandler handler);
    static void RemoveUnobservedHandler(int id);
    static void ReportUnobserved(std::exception_ptr error);

    // A coroutine suspended on a task registers here so that an engine shutdown can free it.
    // `awaiting` is the state of the task the suspended coroutine computes, when it is one; its
    // owner decides whether the frame may still be resumed.
    static std::shared_ptr<std::atomic<bool>> Register(std::coroutine_handle<> frame,
                                                       std::weak_ptr<struct TaskStateBase> awaiting = {});
    static void Resume(std::coroutine_handle<> frame, const std::shared_ptr<std::atomic<bool>>& token);
    // Frees every coroutine still suspended on an unfinished task (engine shutdown).
    static void DestroySuspended();
    // Frees the suspended coroutines whose owner was destroyed (the loop calls it every frame).
    static void DestroyOrphaned();
    static int SuspendedCount();
};

struct TaskStateBase {
    std::mutex mutex;
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    bool observed = false;
    std::vector<std::function<void()>> continuations;
    std::function<void()> body; // unstarted tasks
    // The object whose death ends the coroutine behind this task (main thread only).
    std::shared_ptr<ObjectControl> owner;

    virtual ~TaskStateBase();
    bool OwnerGone() const { return owner && !owner->target; }
    bool IsCompleted() {
        std::lock_guard lock(mutex);
        return status == TaskStatus::RanToCompletion || status == TaskStatus::Canceled ||
               status == TaskStatus::Faulted;
    }
    TaskStatus Status() {
        std::lock_guard lock(mutex);
        return status;
    }
    // Runs `fn` on the main thread when the task finishes: inline when it already has.
    void OnCompleted(std::function<void()> fn, bool inlineWhenDone = true);
    bool TrySetFaulted(std::exception_ptr e);
    bool TrySetCanceled();

protected:
    // Called with the lock held; returns the continuations to post.
    bool BeginComplete(TaskStatus final);
    void PostContinuations();
};

template <typename T> struct TaskState : TaskStateBase {
    std::optional<detail::TaskStored<T>> value;
    bool TrySetResult(detail::TaskStored<T> v) {
        {
            std::lock_guard lock(mutex);
            if (!BeginComplete(TaskStatus::RanToCompletion)) return false;
            value = std::move(v);
        }
        PostContinuations();
        return true;
    }
};

template <typename T = void> class Task;

namespace detail {
// A lambda's closure is still incomplete inside its own body; only complete classes are asked
// whether they are engine objects.
template <typename S> concept CompleteType = requires { sizeof(S); };

template <typename T> struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    TaskPromiseBase() = default;
    // A member coroutine of an engine object gets the object as its owner.
    template <typename Self, typename... A>
        requires CompleteType<std::remove_cvref_t<Self>> && std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    explicit TaskPromiseBase(Self& self, A&...) {
        state->owner = static_cast<const Object&>(self).Control();
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->TrySetFaulted(std::current_exception()); }
    Task<T> get_return_object();
};
template <typename T> struct TaskPromise : TaskPromiseBase<T> {
    using TaskPromiseBase<T>::TaskPromiseBase;
    void return_value(T v) { this->state->TrySetResult(std::move(v)); }
};
template <> struct TaskPromise<void> : TaskPromiseBase<void> {
    using TaskPromiseBase<void>::TaskPromiseBase;
    void return_void() { this->state->TrySetResult(Unit{}); }
};
} // namespace detail

template <typename T> class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Stored = detail::TaskStored<T>;

    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    static Task FromResult(Stored value) {
        auto s = std::make_shared<TaskState<T>>();
        s->TrySetResult(std::move(value));
        return Task(s);
    }
    static Task CompletedTask() requires std::is_void_v<T> { return FromResult(Unit{}); }
    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<TaskState<T>>();
        s->TrySetFaulted(e);
        return Task(s);
    }
    static Task FromCanceled() {
        auto s = std::make_shared<TaskState<T>>();
        s->TrySetCanceled();
        return Task(s);
    }
    // A task that does nothing until Start(); then runs `body` and finishes with its result.
    static Task CreateUnstarted(std::function<T()> body) {
        auto s = std::make_shared<TaskState<T>>();
        s->status = TaskStatus::Created;
        std::weak_ptr<TaskState<T>> weak = s;
        s->body = [weak, body = std::move(body)]() {
            auto st = weak.lock();
            if (!st) return;
            try {
                if constexpr (std::is_void_v<T>) {
                    if (body) body();
                    st->TrySetResult(Unit{});
                } else {
                    st->TrySetResult(body ? body() : T{});
                }
            } catch (...) {
                st->TrySetFaulted(std::current_exception());
            }
        };
        return Task(s);
    }
    // Starts an unstarted task. Returns false (and does nothing) when it was started already.
    bool Start() const {
        if (!_state) return false;
        std::function<void()> body;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->status != TaskStatus::Created) return false;
            _state->status = TaskStatus::Running;
            body = std::move(_state->body);
            _state->body = nullptr;
        }
        if (body) body();
        return true;
    }

    bool IsValid() const { return static_cast<bool>(_state); }
    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Faulted; }
    bool IsCompleted() const { return _state && _state->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The failure (marks it observed); null when the task did not fail.
    std::exception_ptr Exception() const {
        if (!_state) return nullptr;
        std::lock_guard lock(_state->mutex);
        _state->observed = true;
        return _state->error;
    }
    // The result when the task succeeded; otherwise the type's default (the main thread
    // never blocks on a task).
    Stored Result() const {
        if (!_state) return Stored{};
        std::lock_guard lock(_state->mutex);
        _state->observed = true;
        if (_state->status == TaskStatus::RanToCompletion && _state->value) return *_state->value;
        return Stored{};
    }
    // Calls `fn(task)` on the main thread when the task finishes (inline when it has).
    void ContinueWith(std::function<void(const Task&)> fn) const {
        if (!_state || !fn) return;
        Task self = *this;
        _state->OnCompleted([self, fn = std::move(fn)]() { fn(self); });
    }
    const std::shared_ptr<TaskState<T>>& State() const { return _state; }
    // Ties the coroutine behind this task to `owner`: once the owner is destroyed the
    // coroutine is dropped instead of resumed. Returns the task. Main thread only.
    const Task& OwnedBy(const Object* owner) const {
        if (_state && owner) _state->owner = owner->Control();
        return *this;
    }

    struct Awaiter {
        std::shared_ptr<TaskState<T>> state;
        bool await_ready() const { return !state || state->IsCompleted(); }
        template <typename P> void await_suspend(std::coroutine_handle<P> frame) const {
            std::weak_ptr<TaskStateBase> awaiting;
            if constexpr (requires { frame.promise().state; }) awaiting = frame.promise().state;
            auto token = TaskRuntime::Register(frame, std::move(awaiting));
            state->OnCompleted([frame, token]() { TaskRuntime::Resume(frame, token); }, false);
        }
        T await_resume() const {
            if (!state) throw std::runtime_error("awaited an empty task");
            TaskStatus status;
            std::exception_ptr error;
            {
                std::lock_guard lock(state->mutex);
                state->observed = true;
                status = state->status;
                error = state->error;
            }
            if (status == TaskStatus::Faulted) std::rethrow_exception(error);
            if (status == TaskStatus::Canceled) throw TaskCanceledError();
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<TaskState<T>> _state;
};

template <typename T> Task<T> detail::TaskPromiseBase<T>::get_return_object() { return Task<T>(state); }

// A task that something else completes, fails or cancels later. Thread-safe.
template <typename T = void> class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(_state); }
    bool TrySetResult(detail::TaskStored<T> v = {}) { return _state->TrySetResult(std::move(v)); }
    void SetResult(detail::TaskStored<T> v = {}) {
        if (!TrySetResult(std::move(v))) throw std::logic_error("task already completed");
    }
    bool TrySetException(std::exception_ptr e) { return _state->TrySetFaulted(e); }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(e)) throw std::logic_error("task already completed");
    }
    bool TrySetCanceled() { return _state->TrySetCanceled(); }
    void SetCanceled() {
        if (!TrySetCanceled()) throw std::logic_error("task already completed");
    }

private:
    std::shared_ptr<TaskState<T>> _state;
};

// Finishes when every task has: faulted with the first failure in list order if any failed,
// otherwise canceled if any was, otherwise with the results in list order.
Task<void> WhenAll(const std::vector<Task<void>>& tasks);

namespace detail {
// Settles a when-all whose tasks all finished but did not all succeed: with the first failure
// in list order, else as canceled. False (nothing done) when every task succeeded.
template <typename T, typename Source> bool SettleUnsuccessful(const std::vector<Task<T>>& tasks, Source& source) {
    for (auto& each : tasks)
        if (each.IsValid() && each.IsFaulted()) {
            source.TrySetException(each.Exception());
            return true;
        }
    for (auto& each : tasks)
        if (each.IsValid() && each.IsCanceled()) {
            source.TrySetCanceled();
            return true;
        }
    return false;
}
} // namespace detail

template <typename T> Task<std::vector<T>> WhenAll(const std::vector<Task<T>>& tasks) {
    TaskCompletionSource<std::vector<T>> source;
    auto result = source.GetTask();
    if (tasks.empty()) {
        source.TrySetResult({});
        return result;
    }
    // An empty task counts as finished with the type's default value.
    auto remaining = std::make_shared<std::size_t>(tasks.size());
    auto finish = [source, tasks]() mutable {
        if (detail::SettleUnsuccessful(tasks, source)) return;
        std::vector<T> values;
        for (auto& each : tasks) values.push_back(each.Result());
        source.TrySetResult(std::move(values));
    };
    for (auto& t : tasks) {
        if (!t.IsValid()) {
            if (--*remaining == 0) finish();
            continue;
        }
        t.State()->OnCompleted([finish, remaining]() mutable {
            if (--*remaining > 0) return;
            finish();
        });
    }
    return result;
}

// Finishes after the given real milliseconds, on the main thread.
Task<void> Delay(int milliseconds);

} // namespace engine
