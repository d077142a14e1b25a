#pragma once
// What the tasks layer does at the engine's fixed places: it keeps each engine's routine
// scheduler, drains the main-thread queue after Update and at the end of the frame, frees the
// coroutines of destroyed owners after the deferred destroys, and frees every coroutine still
// suspended when the engine goes. Registered with the engine once per process.

#include "platform/engine/runtime/Engine.h"
#include "platform/tasks/Routine.h"

namespace engine {

class TaskHooks final : public EngineHooks {
public:
    // The engine's hooks, installed there if it was built without them.
    static TaskHooks& Of(Engine& engine);
    RoutineScheduler& Routines() { return _routines; }

    void AfterUpdate() override;
    void EndOfFrame() override;
    void AfterDestroys() override;
    void HostStopped(const Behaviour* host) override;
    void ClockChanged(Clock* clock) override;
    void BeforeScenesClose() override;
    void AfterScenesClose() override;
    void Shutdown() override;

private:
    RoutineScheduler _routines;
};

} // namespace engine
