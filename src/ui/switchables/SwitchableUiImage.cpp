/*
 * Binds a button click to a callback and shows the delegate's state on a switchable element. Show
 * refreshes and subscribes, OnClicked runs the callback and refreshes again, and Hide, also called
 * on destruction, unsubscribes. Either callback may be empty: the click then only refreshes, or
 * the refresh does nothing.
 */
#include "ui/switchables/SwitchableUiImage.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

void SwitchableUiImage::Initialize(std::function<void()> clickCallback, IsActive activeDelegate) {
    _clickCallback = std::move(clickCallback);
    _activeDelegate = std::move(activeDelegate);
}

void SwitchableUiImage::Refresh() {
    if (_activeDelegate) Refresh(_activeDelegate());
}

void SwitchableUiImage::Refresh(bool isActive) {
    if (SwitchableUiElementBase* element = _switchableUiElement.Get()) element->SwitchActivity(isActive);
}

void SwitchableUiImage::Show() {
    Refresh();
    // Drops the subscription of an earlier Show first, so repeated calls leave one handler, and a
    // button replaced through Setup is picked up here.
    Hide();
    if (engine::Button* button = _button.Get()) {
        button->onClick.Subscribe(this, &SwitchableUiImage::OnClicked);
        _subscribed = button;
    }
}

void SwitchableUiImage::Hide() {
    // Uses the button recorded by Show, since _button may have changed in between.
    if (engine::Button* button = _subscribed.Get()) button->onClick.Unsubscribe(this, &SwitchableUiImage::OnClicked);
    _subscribed.Reset();
}

void SwitchableUiImage::OnClicked() {
    if (_clickCallback) _clickCallback();
    Refresh();
}

void SwitchableUiImage::Setup(engine::Button* button, SwitchableUiElementBase* element) {
    _button = button;
    _switchableUiElement = element;
}

const engine::TypeRegistration SwitchableUiImage::reflection = engine::TypeBuilder<SwitchableUiImage, engine::Behaviour>()
                                                                   .Field("_button", &SwitchableUiImage::_button)
                                                                   .Field("_switchableUiElement", &SwitchableUiImage::_switchableUiElement);

} // namespace qv
