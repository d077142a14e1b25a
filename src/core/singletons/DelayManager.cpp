/*
 * Turns each kind of delay into a coroutine that waits and then calls its callback. The static
 * builders return such routines unstarted, and the Execute functions start them on this component,
 * several returning a handle. The late pass works without routines: its callbacks sit in a queue
 * that LateUpdate empties. Empty callbacks are skipped at the moment of the call.
 */
#include "core/singletons/DelayManager.h"

#include "platform/engine/runtime/Time.h"

namespace qv {

// The deadline is fixed at construction and not at the first poll, so time that passes before the
// wait begins counts towards it.
WaitForSecondsRealtimeCondition::WaitForSecondsRealtimeCondition(float seconds)
    : _until(engine::Time::realtimeSinceStartupAsDouble() + seconds) {}

bool WaitForSecondsRealtimeCondition::KeepWaiting() {
    // The small tolerance ends the wait when the clock is a hair short of the deadline: for a
    // deadline of 5.0, a reading of 4.9999995 already counts as reached.
    return engine::Time::realtimeSinceStartupAsDouble() + 1e-6 < _until;
}

void DelayManager::Initialize() { SingletonComponentAutoCreate<DelayManager>::Initialize(); }

// Each alternative of the variant is yielded as its own type, and an empty wait means one plain
// frame. Both parameters are taken by value because they must live in the coroutine's frame across
// the suspension; a reference could dangle by then.
engine::Routine DelayManager::DelayedRoutine(engine::RoutineWait wait, Callback callback) {
    if (std::holds_alternative<std::monostate>(wait)) co_yield nullptr;
    else if (auto* end = std::get_if<engine::WaitForEndOfFrame>(&wait)) co_yield *end;
    else if (auto* s = std::get_if<engine::WaitForSeconds>(&wait)) co_yield *s;
    else if (auto* r = std::get_if<engine::WaitForSecondsRealtime>(&wait)) co_yield *r;
    else if (auto* c = std::get_if<std::shared_ptr<engine::CustomYieldInstruction>>(&wait)) co_yield *c;
    else if (auto* h = std::get_if<engine::RoutineHandle>(&wait)) co_yield *h;
    if (callback) callback();
}

engine::Routine DelayManager::CustomDelayedRoutine(std::shared_ptr<engine::CustomYieldInstruction> condition,
                                                   Callback callback) {
    // Like the engine, the condition is first asked on the next frame.
    co_yield condition;
    if (callback) callback();
}

engine::Routine DelayManager::FramesRoutine(int framesCount, Callback callback) {
    // A count of 3 yields three times. Zero or a negative count does not yield, so the callback
    // runs as soon as the routine itself runs.
    for (int i = 0; i < framesCount; ++i) co_yield nullptr;
    if (callback) callback();
}

engine::Routine DelayManager::RoutinesDelay(std::vector<engine::RoutineHandle> handles, Callback callback) {
    // Waiting one after another still takes only as long as the slowest: for routines ending after
    // 1, 3 and 2 seconds, the third is found done and skipped, and the callback runs after about
    // 3. An empty list does not wait.
    for (auto& handle : handles)
        if (!handle.IsEmpty() && !handle.IsDone()) co_yield handle;
    if (callback) callback();
}

// A plain function and not a coroutine: it only binds the wait and returns the shared routine, as
// do the four builders after it.
engine::Routine DelayManager::ExecuteInOneFrameRoutine(Callback callback) {
    return DelayedRoutine(std::monostate{}, std::move(callback));
}
engine::Routine DelayManager::ExecuteInEndOnFrameRoutine(Callback callback) {
    return DelayedRoutine(engine::WaitForEndOfFrame{}, std::move(callback));
}
engine::Routine DelayManager::ExecuteInTimeRoutine(float timeDelay, Callback callback) {
    return DelayedRoutine(engine::WaitForSeconds{timeDelay}, std::move(callback));
}
engine::Routine DelayManager::ExecuteInTimeUnscaledRoutine(float timeDelay, Callback callback) {
    // The condition is created here, so a routine built now and started 2 seconds later has
    // already used 2 seconds of its delay.
    return CustomDelayedRoutine(std::make_shared<WaitForSecondsRealtimeCondition>(timeDelay), std::move(callback));
}
engine::Routine DelayManager::ExecuteInNFramesRoutine(int framesCount, Callback callback) {
    return FramesRoutine(framesCount, std::move(callback));
}

engine::RoutineHandle DelayManager::ExecuteInOneFrame(Callback callback) {
    return StartRoutine(ExecuteInOneFrameRoutine(std::move(callback)));
}
engine::RoutineHandle DelayManager::ExecuteInEndOnFrame(Callback callback) {
    return StartRoutine(ExecuteInEndOnFrameRoutine(std::move(callback)));
}
engine::RoutineHandle DelayManager::ExecuteInTime(float timeDelay, Callback callback) {
    return StartRoutine(ExecuteInTimeRoutine(timeDelay, std::move(callback)));
}
engine::RoutineHandle DelayManager::ExecuteInTimeUnscaled(float timeDelay, Callback callback) {
    return StartRoutine(ExecuteInTimeUnscaledRoutine(timeDelay, std::move(callback)));
}
engine::RoutineHandle DelayManager::ExecuteInTime(TimeUpdateType updateType, float time, Callback callback) {
    // Any type other than Unscaled takes the scaled path.
    if (updateType == TimeUpdateType::Unscaled) return ExecuteInTimeUnscaled(time, std::move(callback));
    return ExecuteInTime(time, std::move(callback));
}
engine::RoutineHandle DelayManager::ExecuteInNFrames(int framesCount, Callback callback) {
    return StartRoutine(ExecuteInNFramesRoutine(framesCount, std::move(callback)));
}
engine::RoutineHandle DelayManager::ExecuteRoutine(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}
// Returns no handle, unlike the overload that takes a finished routine, so choose that one for a
// delay that may have to be stopped.
void DelayManager::ExecuteRoutine(engine::RoutineWait wait, Callback callback) {
    StartRoutine(DelayedRoutine(std::move(wait), std::move(callback)));
}
void DelayManager::ExecuteCustomRoutine(std::shared_ptr<engine::CustomYieldInstruction> condition,
                                        Callback callback) {
    StartRoutine(CustomDelayedRoutine(std::move(condition), std::move(callback)));
}
void DelayManager::WaitAll(std::vector<engine::RoutineHandle> handles, Callback callback) {
    StartRoutine(RoutinesDelay(std::move(handles), std::move(callback)));
}
void DelayManager::StopExecuter(const engine::RoutineHandle& handle) {
    // Lets a caller pass the handle of a delay that was not started.
    if (handle.IsEmpty()) return;
    StopRoutine(handle);
}

// There is no handle here, so a queued callback cannot be withdrawn.
void DelayManager::ExecuteBeforeLateUpdate(Callback callback) { _beforeLateUpdateCallbacks.push_back(std::move(callback)); }

void DelayManager::LateUpdate() {
    // The count is fixed before the loop; otherwise a callback that queues itself again would keep
    // this pass running without end.
    const std::size_t n = _beforeLateUpdateCallbacks.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) {
        // Copied out of the queue because the callback may queue another, and a reallocation would
        // then destroy the function while it is running.
        Callback callback = _beforeLateUpdateCallbacks[i];
        if (callback) callback();
    }
    // Callbacks queued by these stay for the next frame's pass.
    _beforeLateUpdateCallbacks.erase(_beforeLateUpdateCallbacks.begin(),
                                     _beforeLateUpdateCallbacks.begin() + static_cast<std::ptrdiff_t>(n));
}

} // namespace qv
