/*
 * Raises a settings entry's change notice and registers its base type.
 */
#include "ui/settings/CommonSettingsExtBase.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void CommonSettingsExtBase::InvokeStateChange() {
    // State() isn't evaluated when nobody listens.
    if (!OnStateChanged.Empty()) OnStateChanged.Invoke(State());
}

QV_REFLECT_RECORD(CommonSettingsExtBase);

} // namespace qv
