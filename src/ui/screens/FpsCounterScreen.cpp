/*
 * Passes the on/off switch to the authored display element and registers that field; without an
 * element assigned, switching does nothing.
 */
#include "ui/screens/FpsCounterScreen.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

void FpsCounterScreen::SwitchActivity(bool isActive) {
    if (_switchableUiElement) _switchableUiElement->SwitchActivity(isActive);
}

const engine::TypeRegistration FpsCounterScreen::reflection =
    engine::TypeBuilder<FpsCounterScreen, ScreenBase>().Field("_switchableUiElement", &FpsCounterScreen::_switchableUiElement);

} // namespace qv
