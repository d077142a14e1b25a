/*
 * Clamps the input, turns it into a ratio and interpolates linearly between the result bounds.
 */
#include "core/math/Float2Float.h"

namespace qv {

float Float2Float::Value(float entryValue) const {
    const float ratio = _entryClamper.RatioByValue(_entryClamper.Clamp(entryValue), 1.0f);
    return _resultClamper.Min + ratio * (_resultClamper.Max - _resultClamper.Min);
}

} // namespace qv
