/*
 * Registers the popup with reflection under PopupBase, adding no fields.
 */
#include "ui/screens/UiBlocker.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(UiBlocker, PopupBase);

} // namespace qv
