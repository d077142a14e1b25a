#pragma once
// Rounding by a chosen mode, comparisons with a fixed tolerance, and random points inside boxes.
// Everything here is stateless; bad arguments (a zero divisor, a value no integer can hold) are
// logged and answered with a neutral value.

#include "core/math/VectorAxis.h"
#include "platform/engine/basics/Math.h"

namespace qv {

// How a value is rounded. Round sends an exact half to the even neighbour.
enum class ValueRoundType { Round = 0, RoundUp = 1, RoundDown = 2, None = 3 };

class MathUtils {
public:
    // The tolerance of CompareFloat and Sing.
    static constexpr float Accuracy = 0.001f;

    static int Sing(float value);
    // The bound counts as equal.
    static bool IsEquals(float value, float equalValue, float accuracy);
    static bool IsEquals(double value, double equalValue, double accuracy);
    // 0 within the tolerance, else 1 when a is the larger, -1 otherwise.
    static int CompareFloat(float a, float b);

    static double Round(double value, ValueRoundType roundType);
    // None rounds like Round: a float has no truncating mode here.
    static int RoundToInt(float value, ValueRoundType roundType);
    // Round(value, roundType) truncated toward zero, so None truncates.
    static int RoundToInt(double value, ValueRoundType roundType);
    // Truncates toward zero to a multiple of roundTo.
    static int RoundToNearestDigit(int value, int roundTo);
    // The next multiple of roundTo at or above the value (at or below for a negative roundTo).
    static int RoundToNearestDigit(float value, int roundTo);

    // A negative digit count leaves the value unchanged.
    static double Floor(double aValue, int aDigits);
    // A negative digit count rounds up to tens, hundreds, ...
    static double Ceil(double aValue, int aDigits);
    static float Floor(float aValue, int aDigits);
    static float Ceil(float aValue, int aDigits);

    // The named components uniform over the box (both faces possible), the others 0.
    static engine::Vector3 GetRandomPoint(const engine::Bounds& box, VectorAxis axis);
    static bool IsInsideArea(const engine::Bounds& box, const engine::Bounds& area);
    // A point of the box outside `exclude`; false (and the zero vector) when the box lies inside it.
    static bool GetRandomPoint(const engine::Bounds& box, const engine::Bounds& exclude, engine::Vector3& result,
                               VectorAxis axis);
    // A value from whichever of the two ranges is usable, chosen evenly when both are.
    static float RandomPointRange(float range1A, float range1B, float range2A, float range2B);

    // Halves to even, whatever the floating-point environment's rounding mode.
    static double RoundHalfToEven(double value);
    // Conversion that saturates (and logs) instead of overflowing; NaN gives 0.
    static int ToInt(double value);
    // value + delta held to the int range: a saved counter at its top stays there.
    static int SaturatingAdd(int value, int delta);
};

} // namespace qv
