#include "core/math/curves/CurveUtils.h"

#include "core/math/MathUtils.h"
#include "platform/engine/basics/Log.h"

namespace qv {

engine::AnimationCurve CurveUtils::Inverse(const engine::AnimationCurve& sourceCurve) {
    constexpr float step = 0.01f;
    engine::AnimationCurve result;
    if (sourceCurve.Length() == 0) return result;
    const float last = LastTime(sourceCurve);
    float prev = sourceCurve.Evaluate(0.0f);
    for (float t = 0.0f; t < last;) {
        const float v = sourceCurve.Evaluate(t);
        // The first sample repeats prev; its tangents are replaced by the smoothing below anyway.
        const float tangent = v == prev ? 0.0f : step / (v - prev);
        result.AddKey(engine::Keyframe(v, t, tangent, tangent));
        prev = v;
        const float next = t + step;
        if (next == t) {
            // Far from 0 a float no longer moves by 0.01; stop rather than loop for ever.
            engine::Log::Error("CurveUtils::Inverse: curve too long to sample in steps of 0.01, cut at " +
                               std::to_string(t));
            break;
        }
        t = next;
    }
    for (int i = 0; i < result.Length(); ++i) result.SmoothTangents(i, 0.1f);
    return result;
}

engine::AnimationCurve CurveUtils::InverseCurveLinear(const engine::AnimationCurve& sourceCurve) {
    engine::AnimationCurve result;
    for (const engine::Keyframe& key : sourceCurve.Keys()) {
        // A key's in-tangent sign tells which side faces the new curve's forward direction.
        const bool falling = key.inTangent < 0.0f;
        const float in = falling ? 1.0f / key.outTangent : 1.0f / key.inTangent;
        const float out = falling ? 1.0f / key.inTangent : 1.0f / key.outTangent;
        result.AddKey(engine::Keyframe(key.value, key.time, in, out));
    }
    return result;
}

float CurveUtils::LastTime(const engine::AnimationCurve& curve) {
    if (curve.Length() == 0) {
        engine::Log::Error("CurveUtils::LastTime: the curve has no keys, using 0");
        return 0.0f;
    }
    return curve.Keys().back().time;
}

int CurveUtils::LastTimeInt(const engine::AnimationCurve& curve) {
    return MathUtils::RoundToInt(LastTime(curve), ValueRoundType::Round);
}

} // namespace qv
