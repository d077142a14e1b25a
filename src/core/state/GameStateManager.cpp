#include "core/state/GameStateManager.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void GameStateManager::SetGameState(GameState value) {
    // A change asked for while another is being applied waits until that one has told every
    // listener, so listeners see the changes in order and each post-callback matches its own
    // change.
    _pendingStates.push_back(value);
    if (_isApplying) return;
    _isApplying = true;
    // A throwing listener (the frame's guard catches it) must not leave every later change queued.
    struct Reset {
        GameStateManager* self;
        ~Reset() {
            self->_isApplying = false;
            self->_pendingStates.clear();
        }
    } reset{this};
    while (!_pendingStates.empty()) {
        const GameState next = _pendingStates.front();
        _pendingStates.pop_front();
        if (next == _gameState) continue;
        _prevState = _gameState;
        _gameState = next;
        ApplyNewState(next);
        OnGameStateChanged.Invoke(next);
        PostApplyNewState(next);
        OnConditionRefresh.Invoke();
    }
}

void GameStateManager::RegisterState(GameState state, const std::vector<GameState>& prevStates,
                                     std::function<void()> callback, std::function<void()> postCallback) {
    for (GameState prev : prevStates) RegisterState(state, prev, callback, postCallback);
}

void GameStateManager::RegisterState(GameState state, GameState prevState, std::function<void()> callback,
                                     std::function<void()> postCallback) {
    _registeredStates[state].push_back({prevState, std::move(callback), std::move(postCallback)});
}

const GameStateManager::GameStateSwitchInfo* GameStateManager::Match(GameState newState) const {
    auto it = _registeredStates.find(newState);
    if (it == _registeredStates.end()) return nullptr;
    // The first entry for the state just left; no fallback to an entry for the new state alone.
    for (const auto& entry : it->second)
        if (entry.PrevState == _prevState) return &entry;
    return nullptr;
}

void GameStateManager::ApplyNewState(GameState newState) {
    if (const auto* entry = Match(newState); entry && entry->Callback) {
        auto callback = entry->Callback;
        callback();
    }
}

void GameStateManager::PostApplyNewState(GameState newState) {
    if (const auto* entry = Match(newState); entry && entry->PostCallback) {
        auto callback = entry->PostCallback;
        callback();
    }
}

// Its template, "Prefabs/GameStateManager", names the component by class.
QV_REFLECT_TYPE(GameStateManager, engine::Behaviour);

} // namespace qv
