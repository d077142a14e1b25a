/*
 * Implements clamping, ratio and distance queries on a pair of double bounds, which are read
 * afresh on each call and never changed here.
 */
#include "core/math/ranges/MinMaxDouble.h"

#include <algorithm>
#include <cmath>

#include "core/text/DefaultText.h"
#include "core/math/MathUtils.h"
#include "core/math/ranges/RandomUtils.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

double MinMaxDouble::RandomValue() const { return RandomUtils::Range(Min, Max); }

double MinMaxDouble::Clamp(double value) const {
    if (Min > Max) engine::Log::Error("MinMaxDouble::Clamp: range " + ToString() + " has Min above Max");
    // A NaN value fails both comparisons and is returned unchanged.
    if (value < Min) return Min;
    if (value > Max) return Max;
    return value;
}

float MinMaxDouble::RatioByValue(double value, float nanRatio) const {
    if (MathUtils::IsEquals(Min, Max, static_cast<double>(MathUtils::Accuracy))) return nanRatio;
    // Divides in double and narrows only the quotient, so large bounds keep their precision. The
    // ratio is not clamped.
    return static_cast<float>((value - Min) / (Max - Min));
}

double MinMaxDouble::Distance(double value) const {
    if (IsInside(value)) return 0.0;
    // Outside the range the nearer bound decides: 7 against 2..5 gives min(5, 2) = 2.
    return std::min(std::abs(value - Min), std::abs(value - Max));
}

std::string MinMaxDouble::ToString() const { return "MIN:" + DefaultText(Min) + "/MAX:" + DefaultText(Max); }

} // namespace qv

QV_REFLECT_RECORD(qv::MinMaxDouble).Field("Min", &qv::MinMaxDouble::Min).Field("Max", &qv::MinMaxDouble::Max);
