/*
 * Implements a float range whose value and ratio conversions undo each other when the bounds
 * differ enough. Random values come from the engine's shared generator, so drawing one advances
 * its sequence for other users.
 */
#include "core/math/ranges/MinMaxFloat.h"

#include "platform/reflect/TypeBuilder.h"

#include <algorithm>
#include <cmath>

#include "core/text/DefaultText.h"
#include "core/math/MathUtils.h"
#include "platform/engine/basics/Random.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

float MinMaxFloat::RandomValue() const { return engine::Random::Range(Min, Max); }

float MinMaxFloat::Clamp(float value) const {
    // The order of the tests matters when Min is above Max: with Min 5 and Max 1, 3 becomes 5 and
    // 7 becomes 1.
    if (value < Min) return Min;
    if (value > Max) return Max;
    return value;
}

float MinMaxFloat::ValueByRatio(float ratio) const { return Min + (Max - Min) * ratio; }

float MinMaxFloat::RatioByValue(float value, float nanRatio) const {
    if (MathUtils::IsEquals(Min, Max, MathUtils::Accuracy)) return nanRatio;
    // Not clamped: in 0..10, 5 gives 0.5 and 15 gives 1.5. Callers that need a ratio within 0 to 1
    // clamp the value first.
    return (value - Min) / (Max - Min);
}

float MinMaxFloat::Distance(float value) const {
    if (IsInside(value)) return 0.0f;
    return std::min(std::abs(value - Min), std::abs(value - Max));
}

std::string MinMaxFloat::ToString() const { return "MIN:" + DefaultText(Min) + "/MAX:" + DefaultText(Max); }

// Authored in content (tween extensions, spread-outs).
QV_REFLECT_RECORD(MinMaxFloat)
    .Field("Min", &MinMaxFloat::Min)
    .Field("Max", &MinMaxFloat::Max);

} // namespace qv

QV_REFLECT_RECORD(qv::MinMaxFloat).Field("Min", &qv::MinMaxFloat::Min).Field("Max", &qv::MinMaxFloat::Max);
