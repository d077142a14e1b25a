/*
 * Counts hold time between the press and release hooks and invokes the button's onClick from
 * LateUpdate when the count reaches the next threshold.
 */
#include "ui/buttons/HoldButtonComponent.h"

#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"

namespace qv {

void HoldButtonComponent::OnPointerDown() {
    _holdTime = 0;
    _holdCoolDownTime = _timeToClick;
    _pointerDown = true;
}

void HoldButtonComponent::OnPointerUp() { _pointerDown = false; }

void HoldButtonComponent::Hide() {
    UiPointerComponentBase::Hide();
    // The base has just unsubscribed, so a release would no longer arrive to end the hold.
    OnPointerUp();
}

void HoldButtonComponent::LateUpdate() {
    if (!_pointerDown) return;
    _holdTime += engine::Time::deltaTime();
    if (_holdTime < _holdCoolDownTime) return;
    // Counted from the time reached, so a long frame causes no burst: with the defaults, a click
    // at 0.53 puts the next at 0.63. It moves on even when the button isn't interactable.
    _holdCoolDownTime = _holdTime + _holdCooldown;
    // A button switched off (or greyed by a canvas group) while held must not keep paying out.
    if (_button && _button->IsInteractable()) _button->onClick.Invoke();
}

const engine::TypeRegistration HoldButtonComponent::reflection =
    engine::TypeBuilder<HoldButtonComponent, UiPointerComponentBase>()
        .Field("_button", &HoldButtonComponent::_button)
        .Field("_timeToClick", &HoldButtonComponent::_timeToClick)
        .Field("_holdCooldown", &HoldButtonComponent::_holdCooldown);

} // namespace qv
