#pragma once
// A float range authored in configuration: random values, clamping and ratio mapping.
// Nothing enforces Min <= Max; an inverted range clamps below-Min values to Min first.

#include <string>

namespace qv {

struct MinMaxFloat {
    float Min = 0.0f;
    float Max = 0.0f;

    // Uniform in [Min, Max], both ends possible (one draw of the shared generator).
    float RandomValue() const;
    float Clamp(float value) const;
    // Not clamped: ratios outside [0, 1] extrapolate.
    float ValueByRatio(float ratio) const;
    // nanRatio when the bounds are equal within 0.001, instead of dividing by zero.
    float RatioByValue(float value, float nanRatio) const;
    // How far the value lies outside the range (0 inside).
    float Distance(float value) const;
    bool IsInside(float value) const { return Min <= value && value <= Max; }
    bool IsOutside(float value) const { return value < Min || value > Max; }
    std::string ToString() const;
};

} // namespace qv
