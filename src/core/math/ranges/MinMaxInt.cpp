#include "core/math/ranges/MinMaxInt.h"

#include "platform/reflect/TypeBuilder.h"

#include <limits>

#include "platform/engine/basics/Random.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

int MinMaxInt::RandomValue() const {
    // Max + 1 would overflow at the top of the integer range; shift the draw down by one instead.
    if (Max == std::numeric_limits<int>::max()) {
        if (Min == std::numeric_limits<int>::min()) return engine::Random::Range(Min, Max);
        return engine::Random::Range(Min - 1, Max) + 1;
    }
    return engine::Random::Range(Min, Max + 1);
}

int MinMaxInt::RandomValueExcludeLast() const { return engine::Random::Range(Min, Max); }

int MinMaxInt::Clamp(int value) const {
    if (value < Min) return Min;
    if (value > Max) return Max;
    return value;
}

// The span is taken in floating point: Max - Min in integers overflows for wide ranges.
float MinMaxInt::FloatValueByRatio(float ratio) const {
    return (static_cast<float>(Max) - static_cast<float>(Min)) * ratio + static_cast<float>(Min);
}

int MinMaxInt::ValueByRatio(float ratio, ValueRoundType roundType) const {
    return MathUtils::RoundToInt(FloatValueByRatio(ratio), roundType);
}

float MinMaxInt::RatioByValue(float value, float nanRatio) const {
    if (Min == Max) return nanRatio;
    return (value - static_cast<float>(Min)) / (static_cast<float>(Max) - static_cast<float>(Min));
}

std::string MinMaxInt::ToString() const { return "MIN:" + std::to_string(Min) + "/MAX:" + std::to_string(Max); }

// Authored in content (tween extensions, spread-outs).
QV_REFLECT_RECORD(MinMaxInt)
    .Field("Min", &MinMaxInt::Min)
    .Field("Max", &MinMaxInt::Max);

} // namespace qv

QV_REFLECT_RECORD(qv::MinMaxInt).Field("Min", &qv::MinMaxInt::Min).Field("Max", &qv::MinMaxInt::Max);
