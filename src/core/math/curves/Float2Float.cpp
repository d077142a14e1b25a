/*
 * Remaps a number by turning the clamped input into a ratio and applying that ratio to the output
 * range.
 */
#include "core/math/curves/Float2Float.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

float Float2Float::Value(float entryValue) const {
    // Clamping first stops the ratio from extrapolating. Input 2.5 in 0..10 gives 0.25, which is
    // 125 in an output of 100..200.
    const float ratio = _entryClamper.RatioByValue(_entryClamper.Clamp(entryValue), 1.0f);
    return _resultClamper.Min + ratio * (_resultClamper.Max - _resultClamper.Min);
}

} // namespace qv

QV_REFLECT_RECORD(qv::Float2Float)
    .Field("_entryClamper", &qv::Float2Float::_entryClamper)
    .Field("_resultClamper", &qv::Float2Float::_resultClamper);
