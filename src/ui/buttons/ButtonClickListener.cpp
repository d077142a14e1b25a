/*
 * Subscribes while enabled and reads the key at the moment of the click, so Setup on an enabled
 * listener changes the key at once, but the button it listens to changes only after a disable and
 * enable.
 */
#include "ui/buttons/ButtonClickListener.h"

#include "core/events/EventsManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"

namespace qv {

void ButtonClickListener::OnEnable() {
    if (!_button || _token) return;
    engine::Ref<ButtonClickListener> self(this);
    _token = _button->onClick.Subscribe([self]() {
        if (self) EventsManager::Instance()->Send(self->_key, {});
    });
    _listened = _button;
}

void ButtonClickListener::OnDisable() {
    if (_token && _listened) _listened->onClick.Unsubscribe(_token);
    _token = 0;
    _listened = nullptr;
}

const engine::TypeRegistration ButtonClickListener::reflection =
    engine::TypeBuilder<ButtonClickListener, engine::Behaviour>()
        .Field("_key", &ButtonClickListener::_key)
        .Field("_button", &ButtonClickListener::_button);

} // namespace qv
