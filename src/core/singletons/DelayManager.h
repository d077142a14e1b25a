#pragma once
// Runs callbacks later: next frame, end of frame, after scaled or real seconds, after a number
// of frames, after other routines, after a custom wait condition, or in its own late pass.
// Every delay is a routine hosted by the delay manager, which lives for the whole process.

#include <functional>
#include <memory>
#include <vector>

#include "core/singletons/Singleton.h"
#include "core/time/TimeUpdateType.h"
#include "platform/tasks/Routine.h"

namespace qv {

class DelayManager : public SingletonComponentAutoCreate<DelayManager> {
public:
    using Callback = std::function<void()>;

    void Initialize() override;

    engine::RoutineHandle ExecuteInOneFrame(Callback callback);
    engine::RoutineHandle ExecuteInEndOnFrame(Callback callback);
    engine::RoutineHandle ExecuteInTime(float timeDelay, Callback callback);
    engine::RoutineHandle ExecuteInTimeUnscaled(float timeDelay, Callback callback);
    engine::RoutineHandle ExecuteInTime(TimeUpdateType updateType, float time, Callback callback);
    engine::RoutineHandle ExecuteInNFrames(int framesCount, Callback callback);
    engine::RoutineHandle ExecuteRoutine(engine::Routine routine);
    void ExecuteRoutine(engine::RoutineWait wait, Callback callback);
    void ExecuteCustomRoutine(std::shared_ptr<engine::CustomYieldInstruction> condition, Callback callback);
    void WaitAll(std::vector<engine::RoutineHandle> handles, Callback callback);
    void StopExecuter(const engine::RoutineHandle& handle);
    void ExecuteBeforeLateUpdate(Callback callback);

    // The same routines, not started, for a caller that runs them inside a routine of its own.
    static engine::Routine ExecuteInOneFrameRoutine(Callback callback);
    static engine::Routine ExecuteInEndOnFrameRoutine(Callback callback);
    static engine::Routine ExecuteInTimeRoutine(float timeDelay, Callback callback);
    static engine::Routine ExecuteInTimeUnscaledRoutine(float timeDelay, Callback callback);
    static engine::Routine ExecuteInNFramesRoutine(int framesCount, Callback callback);

    void LateUpdate() override;
    int LateQueueCount() const { return static_cast<int>(_beforeLateUpdateCallbacks.size()); }

private:
    static engine::Routine DelayedRoutine(engine::RoutineWait wait, Callback callback);
    static engine::Routine CustomDelayedRoutine(std::shared_ptr<engine::CustomYieldInstruction> condition,
                                                Callback callback);
    static engine::Routine FramesRoutine(int framesCount, Callback callback);
    static engine::Routine RoutinesDelay(std::vector<engine::RoutineHandle> handles, Callback callback);

    std::vector<Callback> _beforeLateUpdateCallbacks;
};

// Waits real seconds: the real-seconds delay is a custom wait condition.
class WaitForSecondsRealtimeCondition : public engine::CustomYieldInstruction {
public:
    explicit WaitForSecondsRealtimeCondition(float seconds);
    bool KeepWaiting() override;

private:
    double _until;
};

} // namespace qv
