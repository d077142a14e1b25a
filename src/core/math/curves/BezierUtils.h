#pragma once
// Sampling of three-point quadratic Bezier paths (the world-move tween and currency flights walk
// them), and the guide lines that show a path and its samples while debugging.

#include <span>
#include <vector>

#include "core/math/curves/BezierData.h"
#include "core/math/curves/BezierDataInfo.h"
#include "platform/engine/basics/Math.h"

namespace qv {

// One line of a path's guide drawing.
struct BezierGuideLine {
    engine::Vector3 From{0.0f};
    engine::Vector3 To{0.0f};
    engine::Color Color;
};

class BezierUtils {
public:
    // t is clamped to [0, 1].
    static engine::Vector3 GetPoint(engine::Vector3 point1, engine::Vector3 point2, engine::Vector3 point3, float t);
    static engine::Vector3 GetPoint(const BezierData& data, float t);
    static engine::Vector3 GetPoint(const BezierDataInfo& info, float t);

    // floor(clamp(percentage, 0, 1) * amount) samples from t = 0.01 in steps of 1 / amount, the
    // last one replaced by the point at percentage + 0.011; a percentage above 1 therefore ends
    // exactly on point3. No samples (an empty array) for a count of 0 or a NaN percentage.
    static std::vector<engine::Vector3> GetBezierPoints(engine::Vector3 point1, engine::Vector3 point2,
                                                        engine::Vector3 point3, int amount, float percentage);
    static std::vector<engine::Vector3> GetBezierPoints(const BezierData& data, float percentage);
    static std::vector<engine::Vector3> GetBezierPoints(const BezierDataInfo& info, float percentage);
    static std::vector<engine::Vector3> GetPoints(const BezierData& data, float percentage);
    static std::vector<engine::Vector3> GetPoints(const BezierDataInfo& info, float percentage);

    // The length of the summed steps, i.e. the straight distance from the first point to the
    // last; 0 for fewer than two points.
    static float GetMagnitude(std::span<const engine::Vector3> points);

    // Green from point1 to point2, cyan from point2 to point3, and red chords between the two
    // control legs at (0.5 + k) / amount. Whoever draws debug lines consumes these.
    static std::vector<BezierGuideLine> GuideLines(engine::Vector3 point1, engine::Vector3 point2,
                                                   engine::Vector3 point3, int amount);
    static std::vector<BezierGuideLine> GuideLines(const BezierData& data);
    static std::vector<BezierGuideLine> GuideLines(const BezierDataInfo& info);
};

} // namespace qv
