/*
 * Rounds, compares and saturates numbers, and draws random points in boxes. The integer roundings
 * end in ToInt, which does the range check, so the steps before it can work in double or 64 bits
 * without overflow. The digit versions of Floor and Ceil share one template that scales, rounds
 * and scales back. Drawing a point around an excluded box tries the whole box once, then falls
 * back to RandomPointRange on each axis, so it finishes without a retry loop.
 */
#include "core/math/MathUtils.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/math/ranges/RandomUtils.h"
#include "core/math/VectorUtills.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"

namespace qv {

// Both comparisons are strict, so exactly 0.001 or -0.001 still gives 0, and so does NaN.
int MathUtils::Sing(float value) {
    if (value > Accuracy) return 1;
    if (value < -Accuracy) return -1;
    return 0;
}

bool MathUtils::IsEquals(float value, float equalValue, float accuracy) {
    return std::abs(value - equalValue) <= accuracy;
}

bool MathUtils::IsEquals(double value, double equalValue, double accuracy) {
    return std::abs(value - equalValue) <= accuracy;
}

int MathUtils::CompareFloat(float a, float b) {
    if (std::abs(a - b) <= Accuracy) return 0;
    return a > b ? 1 : -1;
}

// The parity of the lower neighbour settles a half: 2.5 gives 2, 3.5 gives 4, and -2.5 has the odd
// floor -3, so it gives -2.
double MathUtils::RoundHalfToEven(double value) {
    // Infinity minus its own floor would be NaN, so non-finite values leave before the
    // subtraction.
    if (!std::isfinite(value)) return value;
    const double low = std::floor(value);
    const double diff = value - low; // exact: low is an integer next to value
    if (diff < 0.5) return low;
    if (diff > 0.5) return low + 1.0;
    return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

double MathUtils::Round(double value, ValueRoundType roundType) {
    switch (roundType) {
    case ValueRoundType::None: return value;
    case ValueRoundType::RoundDown: return std::floor(value);
    case ValueRoundType::RoundUp: return std::ceil(value);
    case ValueRoundType::Round: return RoundHalfToEven(value);
    }
    return value;
}

int MathUtils::ToInt(double value) {
    // NaN must be caught first: it compares false with both bounds and would reach the cast, which
    // is undefined for it.
    if (std::isnan(value)) {
        engine::Log::Error("MathUtils: NaN has no integer value, using 0");
        return 0;
    }
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    // Truncating before the range check lets 2147483647.9 pass as 2147483647 without a log entry.
    // Both int limits are exact in double, so the check itself loses nothing.
    const double truncated = std::trunc(value);
    if (truncated < lo || truncated > hi) {
        engine::Log::Error("MathUtils: " + std::to_string(value) + " does not fit a 32-bit integer, clamped");
        return truncated < lo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(truncated);
}

int MathUtils::RoundToInt(float value, ValueRoundType roundType) {
    const double v = static_cast<double>(value);
    switch (roundType) {
    case ValueRoundType::RoundDown: return ToInt(std::floor(v));
    case ValueRoundType::RoundUp: return ToInt(std::ceil(v));
    case ValueRoundType::Round:
    case ValueRoundType::None: break;
    }
    return ToInt(RoundHalfToEven(v));
}

// With None, 2.7 gives 2 here, while the float overload rounds it to 3.
int MathUtils::RoundToInt(double value, ValueRoundType roundType) { return ToInt(Round(value, roundType)); }

int MathUtils::RoundToNearestDigit(int value, int roundTo) {
    if (roundTo == 0) {
        engine::Log::Error("MathUtils::RoundToNearestDigit: cannot round to a multiple of 0, using 0");
        return 0;
    }
    // In 64 bits so that the lowest integer divided by -1 cannot overflow.
    const long long v = value, r = roundTo;
    // Integer division drops the remainder: 17 with 5 gives 15, and -17 gives -15. The result is
    // never further from zero than the value, so ToInt does not clamp it.
    return ToInt(static_cast<double>(v / r * r));
}

int MathUtils::RoundToNearestDigit(float value, int roundTo) {
    if (roundTo == 0) {
        engine::Log::Error("MathUtils::RoundToNearestDigit: cannot round to a multiple of 0, using 0");
        return 0;
    }
    // The quotient is rounded up, then multiplied: 12.1 with 5 gives 2.42, 3 steps, 15; with -5 it
    // gives -2 steps, 10. Steps are held as 64 bits so that the product cannot overflow before
    // ToInt clamps it.
    const long long steps = RoundToInt(value / static_cast<float>(roundTo), ValueRoundType::RoundUp);
    return ToInt(static_cast<double>(steps * roundTo));
}

namespace {
// Scales by 10^digits, applies `op` and scales back; a scale that leaves the finite range gives
// the value back instead of infinity or NaN.
template <typename F, typename Op> F ScaledRound(F value, int digits, Op op, const char* name) {
    const F scale = std::pow(F(10), static_cast<F>(digits));
    const F scaled = value * scale;
    // A value that is already infinite or NaN is returned without a log entry, since the digit
    // count is not to blame.
    if (!std::isfinite(value)) return value;
    // A very negative digit count can bring the scale down to 0, and the division below would then
    // have a zero divisor.
    if (scale == F(0) || !std::isfinite(scale) || !std::isfinite(scaled)) {
        engine::Log::Error(std::string("MathUtils::") + name + ": " + std::to_string(digits) +
                           " digits are out of range, value kept");
        return value;
    }
    // For Ceil, 1.234 with 2 digits becomes 123.4, then 124, then about 1.24; 1234 with -2 digits
    // becomes 12.34, then 13, then about 1300.
    return op(scaled) / scale;
}
} // namespace

double MathUtils::Floor(double aValue, int aDigits) {
    if (aDigits < 0) return aValue;
    return ScaledRound(aValue, aDigits, [](double v) { return std::floor(v); }, "Floor");
}

double MathUtils::Ceil(double aValue, int aDigits) {
    return ScaledRound(aValue, aDigits, [](double v) { return std::ceil(v); }, "Ceil");
}

// Unlike the double overload, a negative digit count is applied here: -2 takes 1234 to about 1200.
float MathUtils::Floor(float aValue, int aDigits) {
    return ScaledRound(aValue, aDigits, [](float v) { return std::floor(v); }, "Floor");
}

float MathUtils::Ceil(float aValue, int aDigits) {
    return ScaledRound(aValue, aDigits, [](float v) { return std::ceil(v); }, "Ceil");
}

engine::Vector3 MathUtils::GetRandomPoint(const engine::Bounds& box, VectorAxis axis) {
    // Only the named axes draw, in the order x, y, z: the shared generator's sequence depends on it.
    const engine::Vector3 lo = box.min(), hi = box.max();
    engine::Vector3 p(0.0f);
    if (HasAxis(axis, VectorAxis::X)) p.x = engine::Random::Range(lo.x, hi.x);
    if (HasAxis(axis, VectorAxis::Y)) p.y = engine::Random::Range(lo.y, hi.y);
    if (HasAxis(axis, VectorAxis::Z)) p.z = engine::Random::Range(lo.z, hi.z);
    return p;
}

bool MathUtils::IsInsideArea(const engine::Bounds& box, const engine::Bounds& area) {
    // Needs the exact codes 1 and -1: the box may share some faces with the area, but at each end
    // at least one axis must be inset by more than 0.001 and none may stick out. Two identical
    // boxes therefore give false.
    return VectorUtills::CompareTo(box.min(), area.min()) == 1 && VectorUtills::CompareTo(box.max(), area.max()) == -1;
}

bool MathUtils::GetRandomPoint(const engine::Bounds& box, const engine::Bounds& exclude, engine::Vector3& result,
                               VectorAxis axis) {
    result = engine::Vector3(0.0f);
    if (IsInsideArea(box, exclude)) return false;
    const engine::Vector3 p = GetRandomPoint(box, axis);
    result = p;
    if (!exclude.Contains(p)) return true;

    const engine::Vector3 lo = box.min(), hi = box.max(), exLo = exclude.min(), exHi = exclude.max();
    // Each axis is drawn from the parts of the box below and above the excluded span: a box of 0
    // to 10 around 4 to 6 leaves 0 to 4 and 6 to 10. All three axes draw before the mask zeroes
    // the unnamed ones, so those also advance the shared generator.
    const float x = RandomPointRange(lo.x, exLo.x, exHi.x, hi.x);
    const float y = RandomPointRange(lo.y, exLo.y, exHi.y, hi.y);
    const float z = RandomPointRange(lo.z, exLo.z, exHi.z, hi.z);
    result = engine::Vector3(HasAxis(axis, VectorAxis::X) ? x : 0.0f, HasAxis(axis, VectorAxis::Y) ? y : 0.0f,
                             HasAxis(axis, VectorAxis::Z) ? z : 0.0f);
    return true;
}

float MathUtils::RandomPointRange(float range1A, float range1B, float range2A, float range2B) {
    // A reversed range, as when the excluded box sticks out past this side, has its width held to
    // 0 and is unusable.
    const bool usable1 = std::max(range1B - range1A, 0.0f) > Accuracy;
    const bool usable2 = std::max(range2B - range2A, 0.0f) > Accuracy;
    if (usable1 && usable2) {
        // The coin ignores width: with 0 to 1 and 2 to 10, half the results fall in the short
        // range.
        return RandomUtils::RandomBool() ? engine::Random::Range(range1A, range1B)
                                         : engine::Random::Range(range2A, range2B);
    }
    if (usable1) return engine::Random::Range(range1A, range1B);
    if (usable2) return engine::Random::Range(range2A, range2B);
    // With no room on either side, the draw covers the span between the outer ends, which for
    // GetRandomPoint is the box's whole extent on this axis.
    return engine::Random::Range(range2B, range1A);
}

int MathUtils::SaturatingAdd(int value, int delta) {
    int sum = 0;
    if (!__builtin_add_overflow(value, delta, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of delta tells which
    // limit was crossed.
    return delta > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

} // namespace qv
