/*
 * Passes game state changes to the elements gathered in Create. Show subscribes to the state
 * manager and applies the current state, and Hide ends the subscription but leaves the elements as
 * last switched.
 */
#include "ui/switchers/GameStateSwitchableController.h"

#include "core/state/GameStateManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/switchers/GameStateSwitchableUiElement.h"

namespace qv {

void GameStateSwitchableController::Create() {
    _switchableUiElements = CollectActiveElements<GameStateSwitchableUiElement>(gameObject());
}

void GameStateSwitchableController::Show() {
    GameStateManager* states = GameStateManager::Instance();
    if (!states) return;
    // Guards against a second handler when Show is called again without a Hide.
    Hide();
    states->OnGameStateChanged.Subscribe(this, &GameStateSwitchableController::ApplyState);
    _subscribed = states;
    // Applied directly, because otherwise the elements would wait for the next change before
    // matching the current state.
    ApplyState(states->GetGameState());
}

void GameStateSwitchableController::Hide() {
    if (GameStateManager* states = _subscribed.Get()) states->OnGameStateChanged.Unsubscribe(this, &GameStateSwitchableController::ApplyState);
    _subscribed.Reset();
}

void GameStateSwitchableController::ApplyState(GameState state) {
    ApplyStateToElements(_switchableUiElements, state, _isStatesInitialized);
}

const engine::TypeRegistration GameStateSwitchableController::reflection =
    engine::TypeBuilder<GameStateSwitchableController, engine::Behaviour>().Field("_isStatesInitialized",
                                                                                 &GameStateSwitchableController::_isStatesInitialized);

} // namespace qv
