/*
 * Shows the drag hint on a first show and hides it once dragging starts. Initialize switches the
 * hint's root on or off, and Show, which relies on that state, listens for the drag event only
 * when the hint element is active. The first drag event ends the listening and starts the delayed
 * hide.
 */
#include "gameplay/hud/GameTutorialUiController.h"

#include "core/events/EventsManager.h"
#include "gameplay/screens/GameScreen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/controls/DelayedShowUiElement.h"

namespace qv {

void GameTutorialUiController::Initialize(const ScreenBaseShowInfo* info) {
    auto* gameInfo = dynamic_cast<const GameScreeenShowInfo*>(info);
    // Show info of another type, or none at all, gives a null cast and leaves the hint off.
    if (engine::GameObject* root = _tutorialObjectRoot.Get()) root->SetActive(gameInfo && gameInfo->IsFirstShow);
}

void GameTutorialUiController::Show() {
    DelayedShowUiElement* element = _tutorialUiElement.Get();
    if (!element || !element->isActiveAndEnabled()) return;
    // Keeps a repeated show from subscribing twice; the flag is also what lets Unsubscribe be
    // called at any time.
    if (_isSubscribed) return;
    EventsManager::Instance()->Subscribe(DraggingStartKey, this, false);
    _isSubscribed = true;
}

void GameTutorialUiController::Hide() { Unsubscribe(); }

void GameTutorialUiController::OnEvent(const std::string& eventKey, const EventParameters&) {
    if (eventKey != DraggingStartKey) return;
    // Unsubscribing first means further drags do not restart the hide.
    Unsubscribe();
    if (DelayedShowUiElement* element = _tutorialUiElement.Get())
        element->HideElement(_delayToHideTutorialElement, element->DurationToShowButton());
}

void GameTutorialUiController::Unsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    if (EventsManager::HasInstance()) EventsManager::Instance()->Unsubscribe(DraggingStartKey, this);
}

void GameTutorialUiController::OnDestroy() {
    Unsubscribe();
    EventHandlerBase::OnDestroy();
}

const engine::TypeRegistration GameTutorialUiController::reflection =
    engine::TypeBuilder<GameTutorialUiController, engine::Behaviour>()
        .Field("_tutorialObjectRoot", &GameTutorialUiController::_tutorialObjectRoot)
        .Field("_tutorialUiElement", &GameTutorialUiController::_tutorialUiElement)
        .Field("_delayToHideTutorialElement", &GameTutorialUiController::_delayToHideTutorialElement);

} // namespace qv
