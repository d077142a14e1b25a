#pragma once
// A box of per-axis float ranges (random offsets, clamped positions).

#include "core/math/ranges/MinMaxFloat.h"
#include "platform/engine/basics/Math.h"

namespace qv {

struct MinMaxVector3 {
    MinMaxFloat X;
    MinMaxFloat Y;
    MinMaxFloat Z;

    // Drawn in the order x, y, z.
    engine::Vector3 RandomValue() const;
    engine::Vector3 Clamp(engine::Vector3 value) const;
    engine::Vector3 ValueByRatio(float ratio) const;
    // The mean of the three axes' ratios; an axis with equal bounds counts as 1.
    float RatioByValue(engine::Vector3 value) const;
};

} // namespace qv
