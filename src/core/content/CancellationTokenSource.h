#pragma once
// Cooperative cancellation for work that runs over several frames: the owner keeps the source,
// the work keeps tokens and checks them (or registers a callback). Released sources run no
// more callbacks; their tokens keep reporting what they last knew.

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return _state != nullptr; }

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
        bool released = false;
        std::vector<std::function<void()>> callbacks;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<CancellationToken::State>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    bool IsReleased() const { return _state->released; }

    // Runs at cancellation (at once when already cancelled); nothing once released.
    void Register(std::function<void()> callback);
    // Runs the registered callbacks once, in registration order.
    void Cancel();
    // Drops the callbacks; the source can no longer be cancelled.
    void Dispose();

private:
    std::shared_ptr<CancellationToken::State> _state;
};

} // namespace qv
