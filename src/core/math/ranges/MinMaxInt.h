#pragma once
// An integer range authored in configuration: random counts (Max included or excluded),
// clamping and ratio mapping with a chosen rounding.

#include <string>

#include "core/math/MathUtils.h"

namespace qv {

struct MinMaxInt {
    int Min = 0;
    int Max = 0;

    static const MinMaxInt One;

    // Uniform in [Min, Max], Max included.
    int RandomValue() const;
    // Uniform in [Min, Max), Max excluded.
    int RandomValueExcludeLast() const;
    int Clamp(int value) const;
    // (Max - Min) * ratio + Min, rounded by the given mode.
    int ValueByRatio(float ratio, ValueRoundType roundType) const;
    float FloatValueByRatio(float ratio) const;
    // nanRatio when Min equals Max, instead of dividing by zero.
    float RatioByValue(float value, float nanRatio) const;
    bool IsInside(int value) const { return Min <= value && value <= Max; }
    bool IsOutside(int value) const { return value < Min || value > Max; }
    std::string ToString() const;
};

inline const MinMaxInt MinMaxInt::One{1, 1};

} // namespace qv
