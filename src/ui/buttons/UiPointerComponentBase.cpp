/*
 * Connects a list of button listeners to a component's down, click and up hooks and takes the
 * connections back. Both component kinds hand their list and themselves to the shared subscription
 * object, one from Show and Hide, the other from OnEnable and OnDisable. Listeners added to the
 * list afterwards aren't connected until the next Subscribe.
 */
#include "ui/buttons/UiPointerComponentBase.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/buttons/ButtonListener.h"

namespace qv {

// The template can be defined in this source file because both of its uses are below; an owner
// type in another source file would not find the definition.
template <typename Owner>
void ButtonListenerSubscriptions::Subscribe(const std::vector<engine::Ref<ButtonListener>>& listeners, Owner* owner) {
    // Drops earlier subscriptions, so a second Show without a Hide doesn't make the hooks run
    // twice.
    Unsubscribe();
    engine::Ref<Owner> self(owner);
    for (const auto& listener : listeners) {
        if (!listener) continue;
        Entry entry;
        // The listener is stored with its tokens, so Unsubscribe still reaches it if the
        // component's list has changed since.
        entry.listener = listener;
        entry.down = listener->EventPointerDown.Subscribe([self]() {
            if (self) self->OnPointerDown();
        });
        entry.click = listener->EventPointerClick.Subscribe([self]() {
            if (self) self->OnPointerClick();
        });
        entry.up = listener->EventPointerUp.Subscribe([self]() {
            if (self) self->OnPointerUp();
        });
        _entries.push_back(entry);
    }
}

void ButtonListenerSubscriptions::Unsubscribe() {
    for (const Entry& entry : _entries) {
        if (!entry.listener) continue;
        entry.listener->EventPointerDown.Unsubscribe(entry.down);
        entry.listener->EventPointerClick.Unsubscribe(entry.click);
        entry.listener->EventPointerUp.Unsubscribe(entry.up);
    }
    // With the list empty a repeated call does nothing, as when OnDestroy and the destructor
    // follow a hide.
    _entries.clear();
}

void UiPointerComponentBase::Show() { _subscriptions.Subscribe(_buttonListeners, this); }
void UiPointerComponentBase::Hide() { _subscriptions.Unsubscribe(); }

void OLDUiPointerComponentBase::OnEnable() { _subscriptions.Subscribe(_buttonListeners, this); }
void OLDUiPointerComponentBase::OnDisable() { _subscriptions.Unsubscribe(); }

const engine::TypeRegistration UiPointerComponentBase::reflection =
    engine::TypeBuilder<UiPointerComponentBase, engine::Behaviour>().Field("_buttonListeners",
                                                                           &UiPointerComponentBase::_buttonListeners);
const engine::TypeRegistration OLDUiPointerComponentBase::reflection =
    engine::TypeBuilder<OLDUiPointerComponentBase, engine::Behaviour>().Field("_buttonListeners",
                                                                              &OLDUiPointerComponentBase::_buttonListeners);

} // namespace qv
