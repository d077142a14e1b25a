/*
 * Tracks pointer and selection flags from event callbacks, reduces them to one visual state and
 * fades the target graphic to that state's tint. The handlers update their flag and then call
 * EvaluateAndTransition, which skips states already shown. Selection itself belongs to the
 * EventSystem: Select and OnPointerDown request it there, while _selected changes in OnSelect,
 * OnDeselect and OnDisable.
 */
#include "platform/ui/controls/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && _groups.AllowsInteraction(gameObject()); }

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    // Written before the deselection, so a state evaluated during it already comes out as
    // Disabled.
    interactable = value;
    if (!value) {
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(false);
}

// The order of the checks is the priority: Disabled hides everything, and Selected wins over
// Highlighted. Pressed needs the pointer both down and inside, so dragging off the control while
// holding drops the pressed look and returning restores it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_selected) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActive()) return;
    const SelectionState s = currentSelectionState();
    // An unchanged state does not restart its fade, unless an instant change is asked for.
    if (_hasState && s == _lastState && !instant) return;
    _hasState = true;
    _lastState = s;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha as well as the colour channels.
    const float m = colors.colorMultiplier;
    g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0.f : colors.fadeDuration, true, true);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A selection change already in progress must not start another one from inside its callbacks.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject(), &eventData);
    }
    // Recorded even when not interactable, so a control enabled while the button is held over it
    // shows as Pressed.
    _pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    _pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    _selected = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    _selected = false;
    EvaluateAndTransition(false);
}

void Selectable::OnEnable() {
    // Forgets the state shown before disabling, and the instant evaluation then applies the
    // current tint without a fade.
    _hasState = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Cleared so that hover, press or selection from before disabling does not reappear on the
    // next enable.
    _pointerDown = false;
    _pointerInside = false;
    _selected = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic.Get()) g->CrossFadeColor(Color::White(), 0, true, true);
}

} // namespace engine
