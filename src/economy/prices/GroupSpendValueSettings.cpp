/*
 * Builds the group's payer over the listed prices when first asked, so parts changed after that do
 * not reach it.
 */
#include "economy/prices/GroupSpendValueSettings.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

ISpendImplementation* GroupSpendValueSettings::DefaultImplementation() {
    if (!_implementation) _implementation = GroupSpendImplementation::Create(_spends);
    return _implementation.get();
}

QV_REFLECT_TYPE(GroupSpendValueSettings, SpendSettingsBase).Field("_spends", &GroupSpendValueSettings::_spends);

} // namespace qv
