#pragma once
// A double range authored in configuration (large prices and incomes).

#include <string>

namespace qv {

struct MinMaxDouble {
    double Min = 0.0;
    double Max = 0.0;

    // Uniform in [Min, Max) from a generator of its own (see RandomUtils::Range).
    double RandomValue() const;
    // An inverted range (Min > Max) is logged and clamps below-Min values to Min first, as the
    // float and integer ranges do.
    double Clamp(double value) const;
    double ValueByRatio(double ratio) const { return Min + (Max - Min) * ratio; }
    // nanRatio when the bounds are equal within 0.001.
    float RatioByValue(double value, float nanRatio) const;
    double Distance(double value) const;
    bool IsInside(double value) const { return Min <= value && value <= Max; }
    bool IsOutside(double value) const { return value < Min || value > Max; }
    std::string ToString() const;
};

} // namespace qv
