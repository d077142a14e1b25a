/*
 * Turns on and off requests into runs of one show/hide sequence. Requests come from SetActivity,
 * from a change of the stored value and from the process-wide force flag, and each ends in Play,
 * which records the state before starting the sequence. Awake has to run first, because it creates
 * the sequence and makes the subscriptions that OnDestroy later drops.
 */
#include "ui/switchable/SwitchableUiDynamicElement.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

ChangeableValue<bool>& SwitchableUiDynamicElement::IsChangeForce() {
    static ChangeableValue<bool> isChangeForce;
    return isChangeForce;
}

void SwitchableUiDynamicElement::Awake() {
    _sequence.Create();
    if (_shouldUseOnlyChange) {
        // Stored before subscribing, so the default does not also arrive through OnActiveChanged;
        // the forced Play below shows it once, without animation.
        _isActive.SetValue(_defaultValue);
        _isActive.OnValueChangedEvent.Subscribe(this, &SwitchableUiDynamicElement::OnActiveChanged);
    }
    Play(_defaultValue, true);
    _forceSubscription = IsChangeForce().OnValueChangedEvent.Subscribe(this, &SwitchableUiDynamicElement::OnForceChanged);
    _isSubscribedToForce = true;
}

void SwitchableUiDynamicElement::OnDisable() { _sequence.Close(); }

void SwitchableUiDynamicElement::OnDestroy() {
    // The flag is shared by every element for the whole process: a destroyed element must not
    // stay among its subscribers.
    if (_isSubscribedToForce) IsChangeForce().OnValueChangedEvent.Unsubscribe(_forceSubscription);
    _isSubscribedToForce = false;
    _isActive.OnValueChangedEvent.Clear();
    _sequence.Close();
}

void SwitchableUiDynamicElement::SetActivity(bool isActive) {
    // With true stored, SetActivity(true) plays nothing and SetActivity(false) hides. With
    // only-change off, both calls play, even when the state repeats.
    if (_shouldUseOnlyChange) {
        _isActive.SetValue(isActive); // plays through OnActiveChanged when the value differs
        return;
    }
    Play(isActive, IsChangeForce().Value());
}

void SwitchableUiDynamicElement::OnActiveChanged(bool isActive) { Play(isActive, IsChangeForce().Value()); }

void SwitchableUiDynamicElement::OnForceChanged(bool isForce) {
    // Only raising the flag snaps; lowering it leaves the current look alone and lets later
    // switches animate.
    if (!isForce) return;
    Play(_shouldUseOnlyChange ? _isActive.Value() : _playedState, true);
}

void SwitchableUiDynamicElement::Play(bool isActive, bool isForce) {
    _playedState = isActive;
    if (isActive)
        _sequence.Show(nullptr, isForce);
    else
        _sequence.Hide(nullptr, isForce);
}

const engine::TypeRegistration SwitchableUiDynamicElement::reflection =
    engine::TypeBuilder<SwitchableUiDynamicElement, SwitchableUiElementBase>()
        .Field("_sequence", &SwitchableUiDynamicElement::_sequence)
        .Field("_defaultValue", &SwitchableUiDynamicElement::_defaultValue)
        .Field("_shouldUseOnlyChange", &SwitchableUiDynamicElement::_shouldUseOnlyChange);

} // namespace qv
