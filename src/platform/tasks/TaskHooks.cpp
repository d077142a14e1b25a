#include "platform/tasks/TaskHooks.h"

#include "platform/engine/basics/Log.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"

namespace engine {

namespace {
// Every engine built in this process gets the tasks layer's hooks. The engine library is
// linked whole (see CMakeLists.txt), so this registration is always present.
[[maybe_unused]] const bool g_registered = [] {
    Engine::AddHooks([](Engine&) { return std::make_unique<TaskHooks>(); });
    return true;
}();
} // namespace

TaskHooks& TaskHooks::Of(Engine& engine) {
    if (auto* hooks = engine.FindHooks<TaskHooks>()) return *hooks;
    Log::Warning("Engine: built without the tasks layer's hooks; adding them now");
    return *static_cast<TaskHooks*>(engine.InstallHooks(std::make_unique<TaskHooks>()));
}

RoutineScheduler& RoutineScheduler::Of(Engine& engine) { return TaskHooks::Of(engine).Routines(); }

void TaskHooks::AfterUpdate() {
    // Continuations first, so a routine sees what a task finished during Update did.
    MainThread::RunPending();
    _routines.ResumeFrameWaits();
}

void TaskHooks::EndOfFrame() {
    _routines.ResumeEndOfFrame();
    MainThread::RunPending();
}

void TaskHooks::AfterDestroys() { TaskRuntime::DestroyOrphaned(); }

void TaskHooks::HostStopped(const Behaviour* host) { _routines.StopAllOf(host); }

void TaskHooks::ClockChanged(Clock* clock) {
    if (clock)
        MainThread::SetTimeSource([clock]() { return clock->Now(); });
    else
        MainThread::SetTimeSource(nullptr);
}

void TaskHooks::BeforeScenesClose() { _routines.Clear(); }

// Scenes' destroy callbacks may have started engine routines.
void TaskHooks::AfterScenesClose() { _routines.Clear(); }

void TaskHooks::Shutdown() {
    // Freeing a suspended frame may post work (a captured source's destructor); that goes too.
    MainThread::Clear();
    TaskRuntime::DestroySuspended();
    MainThread::Clear();
}

} // namespace engine
