/*
 * Sets an authored game state when its button is clicked. Create finds the button, Show subscribes
 * to it and Hide unsubscribes, so clicks count only between those two calls.
 */
#include "ui/switchers/ChangeGameStateButton.h"

#include "core/state/GameStateManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"

namespace qv {

void ChangeGameStateButton::Create() {
    if (!_button) _button = GetComponent<engine::Button>();
}

void ChangeGameStateButton::Show() {
    // Clears any earlier subscription, so showing twice does not set the state twice per click.
    Hide();
    if (engine::Button* button = _button.Get()) {
        button->onClick.Subscribe(this, &ChangeGameStateButton::OnClicked);
        _subscribed = button;
    }
}

void ChangeGameStateButton::Hide() {
    if (engine::Button* button = _subscribed.Get()) button->onClick.Unsubscribe(this, &ChangeGameStateButton::OnClicked);
    _subscribed.Reset();
}

void ChangeGameStateButton::OnClicked() {
    // The manager is looked up at each click, and without one the click is ignored.
    if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(_switchState);
}

const engine::TypeRegistration ChangeGameStateButton::reflection = engine::TypeBuilder<ChangeGameStateButton, engine::Behaviour>()
                                                                       .Field("_button", &ChangeGameStateButton::_button)
                                                                       .Field("_switchState", &ChangeGameStateButton::_switchState);

} // namespace qv
