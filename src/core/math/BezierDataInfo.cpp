/*
 * Adjusts the height of a curve's middle point by the chosen rule, leaving Point1 and Point3
 * unchanged.
 */
#include "core/math/BezierDataInfo.h"

namespace qv {

void BezierDataInfo::ApplyHeight(const BezierDataHeightInfo& info) {
    switch (info.Type) {
    case BezierMiddlePointHeightType::None: break;
    // This mode builds on Point2's present position, so applying it twice adds the height twice.
    // The three below set y outright: with Point1.y = 2 and Height = 3, AddYToStart gives 5 each
    // time.
    case BezierMiddlePointHeightType::AddUp: Point2 += engine::math::Up() * info.Height; break;
    case BezierMiddlePointHeightType::AddYToStart: Point2.y = Point1.y + info.Height; break;
    case BezierMiddlePointHeightType::AddYToEnd: Point2.y = Point3.y + info.Height; break;
    case BezierMiddlePointHeightType::ResetY: Point2.y = info.Height; break;
    }
}

} // namespace qv
