/*
 * Flips on a left click or submit, and lets the group, if there is one, correct the new state
 * before listeners hear of it. Membership follows the enabled state: OnEnable registers with the
 * group, OnDisable and OnDestroy leave it.
 */
#include "platform/ui/controls/Toggle.h"

#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/controls/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group = newGroup;
    // An inactive toggle joins later, in OnEnable.
    if (newGroup && IsActive()) newGroup->RegisterToggle(this);
    if (newGroup && isOn && IsActive()) newGroup->NotifyToggleOn(this, true);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    // Stored before the group is asked, because AnyTogglesOn reads this field and the siblings
    // switched off by NotifyToggleOn rely on finding this one on.
    isOn = value;
    ToggleGroup* g = _group.Get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // A group that may not be left empty keeps its last toggle on.
        if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Listeners get the final state, which the group may have turned back on.
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) {
        // Registering comes first so that EnsureValidState counts this toggle.
        g->RegisterToggle(this);
        g->EnsureValidState();
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
}

} // namespace engine
