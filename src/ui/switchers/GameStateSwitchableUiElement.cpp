/*
 * Registers the authored state list and two flags, which the element inherits from its template
 * base, under their names with engine::Behaviour as base type.
 */
#include "ui/switchers/GameStateSwitchableUiElement.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

const engine::TypeRegistration GameStateSwitchableUiElement::reflection =
    engine::TypeBuilder<GameStateSwitchableUiElement, engine::Behaviour>()
        .Field("_activeStates", &GameStateSwitchableUiElement::_activeStates)
        .Field("_isActive", &GameStateSwitchableUiElement::_isActive)
        .Field("_isInitialized", &GameStateSwitchableUiElement::_isInitialized);

} // namespace qv
