#include "ui/screens/CanvasVisualBase.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(CanvasVisualBase, engine::Behaviour);

} // namespace qv
