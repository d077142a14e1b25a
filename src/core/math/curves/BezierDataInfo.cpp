/*
 * Reshapes a path by rewriting its middle control point, and registers the height mode, the height
 * settings and the path for reflection. The height modes read the end points as they stand at the
 * call, so Point1 and Point3 must be filled in before ApplyHeight runs.
 */
#include "core/math/curves/BezierDataInfo.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void BezierDataInfo::ApplyHeight(const BezierDataHeightInfo& info) {
    switch (info.Type) {
    case BezierMiddlePointHeightType::None: break;
    // Works from the current Point2, so each further call adds the height again; the cases below
    // overwrite y and give the same result when repeated.
    case BezierMiddlePointHeightType::AddUp: Point2 += engine::math::Up() * info.Height; break;
    // With Point1.y at 2 and Height at 3, Point2.y becomes 5 whatever it was before.
    case BezierMiddlePointHeightType::AddYToStart: Point2.y = Point1.y + info.Height; break;
    case BezierMiddlePointHeightType::AddYToEnd: Point2.y = Point3.y + info.Height; break;
    case BezierMiddlePointHeightType::ResetY: Point2.y = info.Height; break;
    }
}

} // namespace qv

QV_REFLECT_ENUM(qv::BezierMiddlePointHeightType)
    .Value("None", qv::BezierMiddlePointHeightType::None)
    .Value("AddUp", qv::BezierMiddlePointHeightType::AddUp)
    .Value("AddYToStart", qv::BezierMiddlePointHeightType::AddYToStart)
    .Value("AddYToEnd", qv::BezierMiddlePointHeightType::AddYToEnd)
    .Value("ResetY", qv::BezierMiddlePointHeightType::ResetY);
QV_REFLECT_RECORD(qv::BezierDataHeightInfo)
    .Field("Type", &qv::BezierDataHeightInfo::Type)
    .Field("Height", &qv::BezierDataHeightInfo::Height);
QV_REFLECT_RECORD(qv::BezierDataInfo)
    .Field("Point1", &qv::BezierDataInfo::Point1)
    .Field("Point2", &qv::BezierDataInfo::Point2)
    .Field("Point3", &qv::BezierDataInfo::Point3)
    .Field("Amount", &qv::BezierDataInfo::Amount);
