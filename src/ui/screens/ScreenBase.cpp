/*
 * Registers ScreenBase with the reflection system, exposing its desired nesting index as a named
 * field.
 */
#include "ui/screens/ScreenBase.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

const engine::TypeRegistration ScreenBase::reflection =
    engine::TypeBuilder<ScreenBase, CanvasVisualBase>().Field("_desiredNestingIndex", &ScreenBase::_desiredNestingIndex);

} // namespace qv
