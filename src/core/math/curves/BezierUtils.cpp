/*
 * Evaluates quadratic curves by repeated linear interpolation and builds point lists and debug
 * lines from them. The overloads that take a data object unpack it and end in the version that
 * takes three points, so each operation has its arithmetic in one place. Nothing is kept between
 * calls.
 */
#include "core/math/curves/BezierUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/basics/Log.h"

namespace qv {

engine::Vector3 BezierUtils::GetPoint(engine::Vector3 point1, engine::Vector3 point2, engine::Vector3 point3,
                                      float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Slides a point along each control leg by t, then slides between those two. The curve is
    // pulled toward point2 without reaching it: heights 0, 10, 0 at t = 0.5 give a = 5, b = 5 and
    // a result of 5.
    const engine::Vector3 a = point1 + (point2 - point1) * t;
    const engine::Vector3 b = point2 + (point3 - point2) * t;
    return a + (b - a) * t;
}

engine::Vector3 BezierUtils::GetPoint(const BezierData& data, float t) { return GetPoint(data.Info(), t); }

engine::Vector3 BezierUtils::GetPoint(const BezierDataInfo& info, float t) {
    return GetPoint(info.Point1, info.Point2, info.Point3, t);
}

std::vector<engine::Vector3> BezierUtils::GetBezierPoints(engine::Vector3 point1, engine::Vector3 point2,
                                                          engine::Vector3 point3, int amount, float percentage) {
    // Clamping lets NaN through, and converting NaN to an int is undefined, so it has to be caught
    // before the count is computed.
    if (std::isnan(percentage)) {
        engine::Log::Error("BezierUtils::GetBezierPoints: percentage is NaN, no points");
        return {};
    }
    // The product is taken in single precision: 0.7 x 10 is 7 there, but 6.99... in double.
    const float product = std::clamp(percentage, 0.0f, 1.0f) * static_cast<float>(amount);
    // A negative amount gives a negative product; the floor at 0 keeps it from turning into a huge
    // size_t in the allocation below.
    const int count = std::max(0, static_cast<int>(std::floor(product)));
    std::vector<engine::Vector3> points(static_cast<size_t>(count), engine::Vector3(0.0f));
    const float end = percentage + 0.011f;
    // Past this line count is at least 1, which also means amount is positive, so the division by
    // amount and points.back() are both valid.
    if (end < 0.01f || count == 0) return points;

    const float step = 1.0f / static_cast<float>(amount);
    float t = 0.01f;
    // For amount 10 and percentage 0.7, count is 7 and t runs 0.01, 0.11 up to 0.61; the last
    // sample is then overwritten with the one at 0.711. At percentage 1 that end is 1.011, which
    // GetPoint clamps to 1, giving point3.
    for (int i = 0; i < count; ++i) {
        points[static_cast<size_t>(i)] = GetPoint(point1, point2, point3, t);
        t += step;
        if (t > end) return points;
    }
    points.back() = GetPoint(point1, point2, point3, end);
    return points;
}

std::vector<engine::Vector3> BezierUtils::GetBezierPoints(const BezierData& data, float percentage) {
    return GetBezierPoints(data.Info(), percentage);
}

std::vector<engine::Vector3> BezierUtils::GetBezierPoints(const BezierDataInfo& info, float percentage) {
    return GetBezierPoints(info.Point1, info.Point2, info.Point3, info.Amount, percentage);
}

std::vector<engine::Vector3> BezierUtils::GetPoints(const BezierData& data, float percentage) {
    return GetBezierPoints(data, percentage);
}

std::vector<engine::Vector3> BezierUtils::GetPoints(const BezierDataInfo& info, float percentage) {
    return GetBezierPoints(info, percentage);
}

float BezierUtils::GetMagnitude(std::span<const engine::Vector3> points) {
    if (points.size() < 2) return 0.0f;
    engine::Vector3 sum(0.0f);
    // Steps in opposite directions cancel: positions 0, 3, 1 on one axis sum to 3 - 2 = 1.
    for (size_t i = 1; i < points.size(); ++i) sum += points[i] - points[i - 1];
    return glm::length(sum);
}

std::vector<BezierGuideLine> BezierUtils::GuideLines(engine::Vector3 point1, engine::Vector3 point2,
                                                     engine::Vector3 point3, int amount) {
    std::vector<BezierGuideLine> lines;
    lines.push_back({point1, point2, engine::Color(0, 1, 0, 1)});
    lines.push_back({point2, point3, engine::Color(0, 1, 1, 1)});
    if (amount <= 0) return lines;
    // Counted rather than accumulated so that a huge amount cannot stall the loop.
    for (int k = 0; k < amount; ++k) {
        // The half offset centres each chord in its slice, so amount 4 gives 0.125, 0.375, 0.625
        // and 0.875, never the end points themselves.
        const float e = (0.5f + static_cast<float>(k)) / static_cast<float>(amount);
        lines.push_back({point1 + (point2 - point1) * e, point2 + (point3 - point2) * e, engine::Color(1, 0, 0, 1)});
    }
    return lines;
}

std::vector<BezierGuideLine> BezierUtils::GuideLines(const BezierData& data) { return GuideLines(data.Info()); }

std::vector<BezierGuideLine> BezierUtils::GuideLines(const BezierDataInfo& info) {
    return GuideLines(info.Point1, info.Point2, info.Point3, info.Amount);
}

} // namespace qv
