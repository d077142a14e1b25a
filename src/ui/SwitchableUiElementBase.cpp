/*
 * Registers the inverse flag, which SwitchActivity compares with the request before calling the
 * subclass's SetActivity.
 */
#include "ui/SwitchableUiElementBase.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

const engine::TypeRegistration SwitchableUiElementBase::reflection =
    engine::TypeBuilder<SwitchableUiElementBase, engine::Behaviour>().Field(
        "_isInverse", &SwitchableUiElementBase::_isInverse);

} // namespace qv
