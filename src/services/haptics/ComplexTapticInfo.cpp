/*
 * Lists by name the fields that reflection sees in a pattern and its elements; a new field needs
 * its own line.
 */
#include "services/haptics/ComplexTapticInfo.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(ComplexTapticElement)
    .Field("Time", &ComplexTapticElement::Time)
    .Field("Impact", &ComplexTapticElement::Impact);

QV_REFLECT_TYPE(ComplexTapticInfo, engine::ScriptableObject)
    .Field("IsUnscaled", &ComplexTapticInfo::IsUnscaled)
    .Field("Elements", &ComplexTapticInfo::Elements);

} // namespace qv
