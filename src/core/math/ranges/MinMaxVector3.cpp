/*
 * Applies the float range operations to each axis independently, then reassembles a vector or, for
 * the ratio, averages the results.
 */
#include "core/math/ranges/MinMaxVector3.h"
#include "platform/reflect/TypeBuilder.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::Vector3 MinMaxVector3::RandomValue() const {
    // Each axis takes its own draw from the shared generator. Reordering these lines changes which
    // axis gets which draw and so the result of a seeded run.
    const float x = X.RandomValue();
    const float y = Y.RandomValue();
    const float z = Z.RandomValue();
    return {x, y, z};
}

engine::Vector3 MinMaxVector3::Clamp(engine::Vector3 value) const {
    return {X.Clamp(value.x), Y.Clamp(value.y), Z.Clamp(value.z)};
}

engine::Vector3 MinMaxVector3::ValueByRatio(float ratio) const {
    return {X.ValueByRatio(ratio), Y.ValueByRatio(ratio), Z.ValueByRatio(ratio)};
}

float MinMaxVector3::RatioByValue(engine::Vector3 value) const {
    // A box with equal z bounds reads as (r + r + 1) / 3 for a point at ratio r on the other axes,
    // so r = 0 gives about 0.33.
    return (X.RatioByValue(value.x, 1.0f) + Y.RatioByValue(value.y, 1.0f) + Z.RatioByValue(value.z, 1.0f)) / 3.0f;
}

// Authored in content (tween extensions, spread-outs).
QV_REFLECT_RECORD(MinMaxVector3)
    .Field("X", &MinMaxVector3::X)
    .Field("Y", &MinMaxVector3::Y)
    .Field("Z", &MinMaxVector3::Z);

} // namespace qv

QV_REFLECT_RECORD(qv::MinMaxVector3)
    .Field("X", &qv::MinMaxVector3::X)
    .Field("Y", &qv::MinMaxVector3::Y)
    .Field("Z", &qv::MinMaxVector3::Z);
