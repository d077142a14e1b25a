/*
 * Turns three scene transforms into a plain record of positions and registers the fields for
 * reflection. Each Info call reads the transforms anew, so an earlier result does not follow later
 * movement.
 */
#include "core/math/curves/BezierData.h"

#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {
engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& point, const char* name) {
    if (const engine::Transform* t = point.Get()) return t->position();
    // Each point falls back alone: with only Point2 missing, the ends stay and the control point
    // becomes (0, 0, 0).
    engine::Log::Error(std::string("BezierData: ") + name + " has no transform, using the origin");
    return engine::Vector3(0.0f);
}
} // namespace

BezierDataInfo BezierData::Info() const {
    BezierDataInfo info;
    info.Point1 = PositionOf(Point1, "Point1");
    info.Point2 = PositionOf(Point2, "Point2");
    info.Point3 = PositionOf(Point3, "Point3");
    info.Amount = Amount;
    return info;
}

} // namespace qv

QV_REFLECT_RECORD(qv::BezierData)
    .Field("Point1", &qv::BezierData::Point1)
    .Field("Point2", &qv::BezierData::Point2)
    .Field("Point3", &qv::BezierData::Point3)
    .Field("Amount", &qv::BezierData::Amount);
