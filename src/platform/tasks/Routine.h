#pragma once
// Routines: stepwise functions (C++20 coroutines) that the player loop resumes. Each step
// ends with `co_yield` of what it waits for:
//   co_yield nullptr;                        next frame, after Update
//   co_yield WaitForEndOfFrame{};            end of this frame, after rendering
//   co_yield WaitForSeconds{1.5f};           scaled seconds (stands still at time scale 0)
//   co_yield WaitForSecondsRealtime{1.5f};   real seconds
//   co_yield otherHandle;                    until another routine finishes (or is stopped)
//   co_yield SomeRoutine();                  starts it on the same host and waits for it
//   co_yield std::make_shared<MyCondition>() a custom condition asked once per frame
//   co_yield WaitForTask{task};              until the task finishes (checked once per frame)
// `co_await` does not compile inside a routine: only the loop resumes a routine, so a task
// must never resume it as well.

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/tasks/Task.h"

namespace engine {

class Behaviour;
class Engine;
class Routine;
struct RoutineState;

struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};

// A wait condition the loop asks once per frame whether it still keeps waiting.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

class WaitUntil : public CustomYieldInstruction {
public:
    explicit WaitUntil(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool KeepWaiting() override { return _predicate && !_predicate(); }

private:
    std::function<bool()> _predicate;
};

// Waits until a task finishes, whatever its outcome; the routine reads the result itself.
class WaitForTask : public CustomYieldInstruction {
public:
    template <typename T> explicit WaitForTask(const Task<T>& task) : _state(task.State()) {}
    bool KeepWaiting() override { return _state && !_state->IsCompleted(); }

private:
    std::shared_ptr<TaskStateBase> _state;
};

class WaitWhile : public CustomYieldInstruction {
public:
    explicit WaitWhile(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool KeepWaiting() override { return _predicate && _predicate(); }

private:
    std::function<bool()> _predicate;
};

// Handle to a started routine. Copies share the routine; an empty handle refers to nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsEmpty() const { return !_state; }
    explicit operator bool() const { return static_cast<bool>(_state); }
    // True once the routine ran to its end or was stopped.
    bool IsDone() const;
    bool WasStopped() const;
    void Stop() const;
    bool operator==(const RoutineHandle& other) const { return _state == other._state; }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<RoutineState> _state;
};

using RoutineWait = std::variant<std::monostate, WaitForEndOfFrame, WaitForSeconds, WaitForSecondsRealtime,
                                 std::shared_ptr<CustomYieldInstruction>, RoutineHandle>;

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::shared_ptr<Routine> nested; // a routine yielded directly, started by the scheduler
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            wait = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(WaitForEndOfFrame w) {
            wait = w;
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds w) {
            wait = w;
            return {};
        }
        std::suspend_always yield_value(WaitForSecondsRealtime w) {
            wait = w;
            return {};
        }
        std::suspend_always yield_value(RoutineHandle h) {
            wait = std::move(h);
            return {};
        }
        template <typename C,
                  typename = std::enable_if_t<std::is_base_of_v<CustomYieldInstruction, C>>>
        std::suspend_always yield_value(std::shared_ptr<C> condition) {
            wait = std::shared_ptr<CustomYieldInstruction>(std::move(condition));
            return {};
        }
        std::suspend_always yield_value(WaitForTask w) {
            wait = std::make_shared<WaitForTask>(std::move(w));
            return {};
        }
        std::suspend_always yield_value(Routine&& routine);
        // Awaiting a task would let the task resume the routine behind the loop's back.
        template <typename U> std::suspend_always await_transform(U&&) = delete;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = other._handle;
            other._handle = {};
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame to the scheduler.
    std::coroutine_handle<promise_type> Release() {
        auto h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<promise_type> _handle;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& routine) {
    nested = std::make_shared<Routine>(std::move(routine));
    wait = std::monostate{};
    return {};
}

// What the scheduler keeps per running routine.
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> frame;
    Ref<Behaviour> host;
    bool hosted = false;
    bool done = false;
    bool stopped = false;
    bool running = false; // inside a step right now
    RoutineWait wait;
    int yieldFrame = 0;
    double waitUntil = 0;
    std::vector<std::shared_ptr<RoutineState>> waiters;
    std::shared_ptr<RoutineState> nested; // started by yielding a routine; stops with this one
    std::string hostDescription;
};

// Resumes routines at their points of the frame. Each engine has one, kept by the tasks
// layer's hooks (TaskHooks), which resume it at the engine's fixed places.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Of(Engine& engine);

    // Starts a routine (first step inside the call). host may be null for an engine routine.
    RoutineHandle Start(Behaviour* host, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAllOf(const Behaviour* host);

    // The loop's two resume points.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();

    int RunningCount() const { return static_cast<int>(_running.size()); }
    void Clear();

private:
    void Step(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    bool Ready(const std::shared_ptr<RoutineState>& state, bool endOfFrame) const;
    std::vector<std::shared_ptr<RoutineState>> _running;
};

} // namespace engine
