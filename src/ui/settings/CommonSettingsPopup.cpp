/*
 * Registers the popup for reflection, with no fields of its own.
 */
#include "ui/settings/CommonSettingsPopup.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(CommonSettingsPopup, PopupBase);

} // namespace qv
