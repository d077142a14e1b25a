/*
 * Sorts an axis value into a direction, testing for zero before the sign.
 */
#include <cmath>
#include <limits>

#include "gameplay/steering/DirectionInfo.h"

namespace qv {

bool InputUtils::IsAboutZero(float value) {
    const float magnitude = std::fabs(value);
    // The relative term is far below the magnitude itself, so only the tiny fixed term can make
    // this true: 0.001 is not zero.
    return magnitude < std::max(0.000001f * magnitude, std::numeric_limits<float>::denorm_min() * 8.f);
}

Direction InputUtils::GetDirection(Axis axis, float value) {
    if (IsAboutZero(value)) return Direction::None;
    if (axis == Axis::X) return value > 0 ? Direction::Right : Direction::Left;
    return value > 0 ? Direction::Up : Direction::Down;
}

} // namespace qv
