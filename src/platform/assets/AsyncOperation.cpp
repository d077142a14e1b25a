/*
 * Completes a piece of loading work once: the first Finish stores the outcome, then raises the
 * event and last resolves the task.
 */
#include "platform/assets/AsyncOperation.h"

namespace engine {

AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> handler) {
    if (!handler) return;
    if (_done) {
        handler(*this);
        return;
    }
    completed.Subscribe([handler](AsyncOperation* op) { handler(*op); });
}

void AsyncOperation::Finish(std::string error) {
    if (_done) return;
    _error = std::move(error);
    _progress = 1;
    // Set before Invoke, so a handler registered during it runs at once.
    _done = true;
    completed.Invoke(this);
    _completion.TrySetResult();
}

} // namespace engine
