/*
 * Ties one star's button, sprite and screen components to the life cycle of its object. Awake
 * creates the components, OnEnable shows them and starts listening to the button, and OnDisable
 * undoes both.
 */
#include "services/rate/RateStarUiElement.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

namespace qv {

void RateStarUiElement::SetFull(bool isFull) {
    // The flag changes even without an image, so IsFull answers for the choice and not for the
    // picture.
    _isFull = isFull;
    if (engine::Image* image = _starImage.Get()) image->sprite = isFull ? _enableStarSprite : _disableStarSprite;
}

void RateStarUiElement::Awake() {
    _componentCaller.SetRoot(gameObject());
    _componentCaller.Create();
}

void RateStarUiElement::OnEnable() {
    _componentCaller.Show();
    if (engine::Button* button = _startButton.Get()) {
        button->onClick.Subscribe(this, &RateStarUiElement::OnButtonClicked);
        // Remembers the button actually subscribed to, so OnDisable unsubscribes from that one
        // even if _startButton has been pointed elsewhere since.
        _listened = button;
    }
}

void RateStarUiElement::OnDisable() {
    _componentCaller.Hide();
    if (engine::Button* button = _listened.Get()) button->onClick.Unsubscribe(this, &RateStarUiElement::OnButtonClicked);
    _listened = {};
}

const engine::TypeRegistration RateStarUiElement::reflection =
    engine::TypeBuilder<RateStarUiElement, engine::Behaviour>()
        .Field("_startButton", &RateStarUiElement::_startButton)
        .Field("_starImage", &RateStarUiElement::_starImage)
        .Field("_enableStarSprite", &RateStarUiElement::_enableStarSprite)
        .Field("_disableStarSprite", &RateStarUiElement::_disableStarSprite)
        .Field("_componentCaller", &RateStarUiElement::_componentCaller);

} // namespace qv
