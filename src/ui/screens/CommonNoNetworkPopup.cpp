/*
 * Registers the popup's type with PopupBase as its base, adding no fields.
 */
#include "ui/screens/CommonNoNetworkPopup.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(CommonNoNetworkPopup, PopupBase);

} // namespace qv
