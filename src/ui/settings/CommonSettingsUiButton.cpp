/*
 * Forwards the button's life cycle and taps to an exchangeable implementation, each time after the
 * base class has done its own part. Without an implementation it behaves as a plain ButtonBase.
 */
#include "ui/settings/CommonSettingsUiButton.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/settings/CommonSettingsUiButtonImplBase.h"
#include "ui/settings/CommonSettingsUiController.h"

namespace qv {

void CommonSettingsUiButton::Create() {
    ButtonBase::Create();
    // Passing this sets the implementation's Button, through which it later reaches the
    // controller.
    if (_impl) _impl->Create(this);
}

void CommonSettingsUiButton::Show() {
    ButtonBase::Show();
    if (_impl) _impl->Show();
}

void CommonSettingsUiButton::Hide() {
    ButtonBase::Hide();
    if (_impl) _impl->Hide();
}

void CommonSettingsUiButton::SetController(CommonSettingsUiController* controller) { _controller = controller; }

void CommonSettingsUiButton::Click() {
    ButtonBase::Click();
    if (_impl) _impl->Click();
}

QV_REFLECT_RECORD(CommonSettingsUiButtonImplBase);

const engine::TypeRegistration CommonSettingsUiButton::reflection =
    engine::TypeBuilder<CommonSettingsUiButton, ButtonBase>().Field("_impl", &CommonSettingsUiButton::_impl);

} // namespace qv
