#include "ui/screens/PopupBase.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(PopupBase, CanvasVisualBase);

} // namespace qv
