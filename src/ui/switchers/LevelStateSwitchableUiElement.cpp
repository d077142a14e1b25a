/*
 * Registers the inherited level state list and flags by name, using the same three field names as
 * the game state element does.
 */
#include "ui/switchers/LevelStateSwitchableUiElement.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

const engine::TypeRegistration LevelStateSwitchableUiElement::reflection =
    engine::TypeBuilder<LevelStateSwitchableUiElement, engine::Behaviour>()
        .Field("_activeStates", &LevelStateSwitchableUiElement::_activeStates)
        .Field("_isActive", &LevelStateSwitchableUiElement::_isActive)
        .Field("_isInitialized", &LevelStateSwitchableUiElement::_isInitialized);

} // namespace qv
