/*
 * Registers both tween descriptions by field; the members come from the shared template base but
 * are named through each concrete type.
 */
#include "ui/animated/TweenInfoBase.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(TweenInfo)
    .Field("Duration", &TweenInfo::Duration)
    .Field("Value", &TweenInfo::Value)
    .Field("Curve", &TweenInfo::Curve);
QV_REFLECT_RECORD(TweenInfoVector)
    .Field("Duration", &TweenInfoVector::Duration)
    .Field("Value", &TweenInfoVector::Value)
    .Field("Curve", &TweenInfoVector::Curve);

} // namespace qv
