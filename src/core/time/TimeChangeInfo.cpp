/*
 * Describes a time-scale change to the reflection system, so its scale, duration, ease and curve
 * can be reached by name.
 */
#include "core/time/TimeChangeInfo.h"

#include "platform/animation/AnimationCurveCodec.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(TimeChangeInfo)
    .Field("TimeScale", &TimeChangeInfo::TimeScale)
    .Field("SwitchDuration", &TimeChangeInfo::SwitchDuration)
    .Field("Ease", &TimeChangeInfo::Ease)
    .Field("SwitchCurve", &TimeChangeInfo::SwitchCurve);

} // namespace qv
