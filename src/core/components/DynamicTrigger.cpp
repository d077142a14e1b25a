/*
 * Remembers which listeners are inside the trigger and tells them when they enter or leave, as
 * long as tracking is on. The list is kept up to date by the enter and exit callbacks even while
 * tracking is off. That lets stopping report an exit to those inside, and resuming report an
 * entry, without any physical movement.
 */
#include "core/components/DynamicTrigger.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void DynamicTrigger::Awake() {
    if (!_collider) _collider = GetComponent<engine::Collider>();
}

void DynamicTrigger::OnEnable() { ResumeTracking(); }
void DynamicTrigger::OnDisable() { StopTracking(); }
void DynamicTrigger::OnDestroy() { StopTracking(); }

engine::Component* DynamicTrigger::ListenerOf(engine::Collider* other) {
    if (!other || !other->gameObject()) return nullptr;
    // The listener interface is cast across to Component so that the list can hold it by weak
    // reference.
    return dynamic_cast<engine::Component*>(other->gameObject()->GetComponent<IDynamicTriggerListener>());
}

void DynamicTrigger::OnTriggerEnter(engine::Collider* other) {
    engine::Component* listener = ListenerOf(other);
    if (!listener) return;
    // Added once per enter without a duplicate check: a listener object with two colliders gets
    // two entries, and each exit removes one.
    _intersectingListeners.emplace_back(listener);
    if (_isTracking)
        if (auto* l = dynamic_cast<IDynamicTriggerListener*>(listener)) l->OnDynamicTriggerEnter(_collider.Get());
}

void DynamicTrigger::OnTriggerExit(engine::Collider* other) {
    engine::Component* listener = ListenerOf(other);
    if (!listener) return;
    auto it = std::find_if(_intersectingListeners.begin(), _intersectingListeners.end(),
                           [listener](const engine::Ref<engine::Component>& ref) { return ref.Get() == listener; });
    // An exit with no recorded entry is dropped, so the listener is not told of it.
    if (it == _intersectingListeners.end()) return;
    _intersectingListeners.erase(it);
    if (_isTracking)
        if (auto* l = dynamic_cast<IDynamicTriggerListener*>(listener)) l->OnDynamicTriggerExit(_collider.Get());
}

void DynamicTrigger::StopTracking() {
    // Disabling and then destroying both come here; the second call finds the flag cleared and
    // tells nobody twice.
    if (!_isTracking) return;
    _isTracking = false;
    TellAll(false);
}

void DynamicTrigger::ResumeTracking() {
    if (_isTracking) return;
    // Set before the listeners are told, so a listener that calls back into this method returns at
    // once.
    _isTracking = true;
    TellAll(true);
}

void DynamicTrigger::TellAll(bool entered) {
    // Entries of destroyed listeners get no usable exit callback, so they are cleared out here.
    std::erase_if(_intersectingListeners, [](const engine::Ref<engine::Component>& ref) { return !ref; });
    // A listener may leave, enter or destroy things while it is told; the copy keeps the walk sound.
    const auto listeners = _intersectingListeners;
    for (const auto& ref : listeners) {
        // The copy holds weak references too: a listener destroyed by an earlier one in this walk
        // reads null and is skipped.
        auto* listener = dynamic_cast<IDynamicTriggerListener*>(ref.Get());
        if (!listener) continue;
        if (entered)
            listener->OnDynamicTriggerEnter(_collider.Get());
        else
            listener->OnDynamicTriggerExit(_collider.Get());
    }
}

void DynamicTrigger::SetActivity(bool isActive) {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(isActive);
    SetEnabled(isActive);
}

// Removes just the two components; the object that carries them is not destroyed here.
void DynamicTrigger::DestroySelfAndCollider() {
    if (engine::Collider* collider = _collider.Get()) engine::Destroy(collider);
    engine::Destroy(this);
}

const engine::TypeRegistration DynamicTrigger::reflection = engine::TypeBuilder<DynamicTrigger, engine::Behaviour>()
                                                                .Field("_collider", &DynamicTrigger::_collider)
                                                                .Field("_isTracking", &DynamicTrigger::_isTracking);

} // namespace qv
