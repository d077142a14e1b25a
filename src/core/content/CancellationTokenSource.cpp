#include "core/content/CancellationTokenSource.h"

namespace qv {

void CancellationTokenSource::Register(std::function<void()> callback) {
    if (!callback || _state->released) return;
    if (_state->cancelled) {
        callback();
        return;
    }
    _state->callbacks.push_back(std::move(callback));
}

void CancellationTokenSource::Cancel() {
    if (_state->cancelled || _state->released) return;
    _state->cancelled = true;
    // Taken out first: a callback may register more or release the source.
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& callback : callbacks) callback();
}

void CancellationTokenSource::Dispose() {
    _state->released = true;
    _state->callbacks.clear();
}

} // namespace qv
