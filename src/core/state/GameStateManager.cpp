#include "core/state/GameStateManager.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void GameStateManager::SetGameState(GameState value) {
    if (value == _gameState) return;
    _prevState = _gameState;
    _gameState = value;
    ApplyNewState(value);
    OnGameStateChanged.Invoke(value);
    PostApplyNewState(value);
    OnConditionRefresh.Invoke();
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
