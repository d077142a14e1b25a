#pragma once
// A piece of loading work that finishes on a later frame: progress from 0 to 1, a done
// flag, a completion event and task (both on the main thread), and a wait condition for
// routines (`co_yield operation;`). Scene loads can hold their activation back: progress
// then stops at 0.9 until allowSceneActivation is set.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"

namespace engine {

class AsyncOperation : public CustomYieldInstruction, public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation();
    ~AsyncOperation() override;

    bool isDone() const { return _done; }
    float progress() const { return _progress; }
    bool allowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    int priority = 0;
    // Empty unless the work failed.
    const std::string& error() const { return _error; }

    bool KeepWaiting() override { return !_done; }
    // Completes on the main thread when the work is done (never faults: see error()).
    Task<void> AsTask() const { return _completion.GetTask(); }
    // Raised once, on the main thread, when the work is done. Subscribing after that
    // calls the handler at once.
    void OnCompleted(std::function<void(AsyncOperation&)> handler);
    Event<AsyncOperation*> completed;

    // Driven by the loader; Finish raises the completion once.
    void SetProgress(float value) { _progress = value; }
    void Finish(std::string error = {});

private:
    bool _done = false;
    bool _allowActivation = true;
    float _progress = 0;
    std::string _error;
    TaskCompletionSource<void> _completion;
};

} // namespace engine
