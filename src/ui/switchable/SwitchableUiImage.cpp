/*
 * Ties a button to a switchable element whose state is read from a delegate. Initialize supplies
 * the two callbacks, Show displays the state and starts listening, a click runs the callback and
 * refreshes, and Hide stops listening. The parameterless Refresh ends in the virtual one, so
 * SwitchableUiButton adds its caption and colour on every path. Initialize belongs before Show, or
 * the first refresh has no state to read.
 */
#include "ui/switchable/SwitchableUiImage.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Text.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

void SwitchableUiImage::Setup(engine::Button* button, SwitchableUiElementBase* element) {
    _button = button;
    _switchableUiElement = element;
}

void SwitchableUiImage::Initialize(std::function<void()> clickCallback, IsActive activeDelegate) {
    _clickCallback = std::move(clickCallback);
    _activeDelegate = std::move(activeDelegate);
}

void SwitchableUiImage::Show() {
    Refresh();
    // A repeated Show refreshes the look but keeps the existing subscription, so one click never
    // runs the callback twice.
    if (_subscribedButton || !_button) return;
    // Remembered apart from _button, because Setup may replace that while shown. Hide then still
    // unsubscribes from the button that holds the token, and the new button is listened to after
    // the next Hide and Show.
    _subscribedButton = _button;
    _clickSubscription = _button->onClick.Subscribe(this, &SwitchableUiImage::OnClick);
}

void SwitchableUiImage::Hide() {
    if (_subscribedButton) _subscribedButton->onClick.Unsubscribe(_clickSubscription);
    _subscribedButton = nullptr;
}

void SwitchableUiImage::Refresh() {
    if (_activeDelegate) Refresh(_activeDelegate());
}

void SwitchableUiImage::Refresh(bool isActive) {
    if (_switchableUiElement) _switchableUiElement->SwitchActivity(isActive);
}

void SwitchableUiImage::OnClick() {
    if (_clickCallback) _clickCallback();
    Refresh();
}

void SwitchableUiButton::Refresh(bool isActive) {
    SwitchableUiImage::Refresh(isActive);
    // The element has already been switched by the base call; without a text only the caption and
    // colour are skipped.
    if (!_text) return;
    _text->SetText(isActive ? _enabledText : _disabledText);
    _text->color = isActive ? _enabledColor : _disabledColor;
}

const engine::TypeRegistration SwitchableUiImage::reflection =
    engine::TypeBuilder<SwitchableUiImage, engine::Behaviour>()
        .Field("_button", &SwitchableUiImage::_button)
        .Field("_switchableUiElement", &SwitchableUiImage::_switchableUiElement);

const engine::TypeRegistration SwitchableUiButton::reflection =
    engine::TypeBuilder<SwitchableUiButton, SwitchableUiImage>()
        .Field("_text", &SwitchableUiButton::_text)
        .Field("_enabledText", &SwitchableUiButton::_enabledText)
        .Field("_disabledText", &SwitchableUiButton::_disabledText)
        .Field("_enabledColor", &SwitchableUiButton::_enabledColor)
        .Field("_disabledColor", &SwitchableUiButton::_disabledColor);

} // namespace qv
