/*
 * Raises onClick for a left click or a submit, in both cases only while the button is active and
 * interactable.
 */
#include "platform/ui/controls/Button.h"

#include "platform/ui/events/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine
