/*
 * Create finds the button if none was assigned, Show subscribes to its click, and Hide or
 * destruction undoes that.
 */
#include "ui/buttons/ButtonBase.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"

namespace qv {

void ButtonBase::Create() {
    if (!button) button = gameObject()->GetComponent<engine::Button>();
}

void ButtonBase::Show() {
    // A non-zero token means already subscribed, so repeated shows do not double the clicks.
    if (_clickToken || !button) return;
    engine::Ref<ButtonBase> self(this);
    _clickToken = button->onClick.Subscribe([self]() {
        if (self) self->Click();
    });
    // SetButton may swap the button while shown; Hide must unsubscribe from the one used here.
    _listened = button;
}

void ButtonBase::Hide() {
    if (_clickToken && _listened) _listened->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
    _listened = nullptr;
}

void ButtonBase::OnDestroy() { Hide(); }

void ButtonBase::Click() { OnClickedEvent.Invoke(); }

void ButtonBase::SimulateButtonClick() {
    if (button) button->onClick.Invoke();
}

const engine::TypeRegistration ButtonBase::reflection =
    engine::TypeBuilder<ButtonBase, engine::Behaviour>().Field("button", &ButtonBase::button);

} // namespace qv
