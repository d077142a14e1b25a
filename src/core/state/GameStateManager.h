/*
 * SetGameState queues the requested state, and the outermost call drains the queue. Each real
 * change updates both state fields, runs the matching callback, raises OnGameStateChanged, runs
 * the matching post-callback and raises OnConditionRefresh last. A callback must be registered
 * before its transition happens, since registering replays nothing.
 */
#pragma once
// Holds the current and previous game state, tells listeners when it changes, and runs the
// callbacks registered for a transition from a given previous state into a new one.

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "core/state/GameState.h"
#include "core/state/IConditionController.h"
#include "core/singletons/Singleton.h"

namespace qv {

class GameStateManager : public SingletonComponentResource<GameStateManager>, public IConditionController {
public:
    struct GameStateSwitchInfo {
        GameState PrevState = GameState::None;
        std::function<void()> Callback;
        std::function<void()> PostCallback;
    };

    engine::Event<GameState> OnGameStateChanged;
    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }

    GameState GetGameState() const { return _gameState; }
    void SetGameState(GameState value);
    GameState PrevState() const { return _prevState; }

    // Stores a separate copy of both callbacks for each listed previous state; an empty list
    // registers nothing.
    void RegisterState(GameState state, const std::vector<GameState>& prevStates, std::function<void()> callback,
                       std::function<void()> postCallback = nullptr);
    void RegisterState(GameState state, GameState prevState, std::function<void()> callback,
                       std::function<void()> postCallback = nullptr);

    virtual void ApplyNewState(GameState newState);
    virtual void PostApplyNewState(GameState newState);

    template <typename S> static S* SpecificInstance() { return dynamic_cast<S*>(Instance()); }

private:
    // The result points into a vector of _registeredStates, which a new registration may move, so
    // callers copy the callback out before running it.
    const GameStateSwitchInfo* Match(GameState newState) const;
    std::map<GameState, std::vector<GameStateSwitchInfo>> _registeredStates;
    GameState _gameState = GameState::None;
    GameState _prevState = GameState::None;
    std::deque<GameState> _pendingStates;
    bool _isApplying = false;
};

} // namespace qv
