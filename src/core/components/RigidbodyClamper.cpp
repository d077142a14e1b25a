/*
 * Scales a body's linear and angular velocity back to their limits in each FixedUpdate, going
 * through the clamp list in order. Awake also passes the first angular limit to the body itself.
 * FixedUpdate reads the list anew each time, so changed entries count from the next step.
 */
#include "core/components/RigidbodyClamper.h"

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {
// Squared magnitudes are compared; the root is taken only when the vector must be scaled.
engine::Vector3 Clamp(engine::Vector3 v, float maxValue) {
    // A vector (3, 4, 0) with limit 2 has a squared length of 25, above 4, so it is scaled by 2 /
    // 5 to (1.2, 1.6, 0) and keeps its direction. A zero vector returns before the division.
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (squared <= maxValue * maxValue) return v;
    return v * (maxValue / std::sqrt(squared));
}
} // namespace

void RigidbodyClamper::Awake() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    for (const ClampInfo& info : _clampInfos)
        if (info.Type == ClampType::AngularVelocity) {
            body->maxAngularVelocity = info.MaxValue;
            break;
        }
}

void RigidbodyClamper::SetRigidbody(engine::Rigidbody* body) { _rigidbody = body; }

void RigidbodyClamper::FixedUpdate() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) {
        // Without a body there is nothing to limit, so the component switches itself off.
        // SetRigidbody does not switch it on again.
        SetEnabled(false);
        return;
    }
    for (const ClampInfo& info : _clampInfos) {
        switch (info.Type) {
        case ClampType::Velocity: {
            const engine::Vector3 v = body->velocity();
            const engine::Vector3 clamped = Clamp(v, info.MaxValue);
            if (clamped != v) body->SetVelocity(clamped);
            break;
        }
        case ClampType::AngularVelocity: {
            const engine::Vector3 v = body->angularVelocity();
            const engine::Vector3 clamped = Clamp(v, info.MaxValue);
            if (clamped != v) body->SetAngularVelocity(clamped);
            break;
        }
        case ClampType::None: break;
        }
    }
}

// Changes each entry of the given type; if the list has none, nothing is added.
void RigidbodyClamper::SetClampValue(float value, ClampType type) {
    for (ClampInfo& info : _clampInfos)
        if (info.Type == type) info.MaxValue = value;
}

QV_REFLECT_ENUM(ClampType)
    .Value("None", ClampType::None)
    .Value("Velocity", ClampType::Velocity)
    .Value("AngularVelocity", ClampType::AngularVelocity);

QV_REFLECT_RECORD(ClampInfo).Field("Type", &ClampInfo::Type).Field("MaxValue", &ClampInfo::MaxValue);

const engine::TypeRegistration RigidbodyClamper::reflection = engine::TypeBuilder<RigidbodyClamper, engine::Behaviour>()
                                                                  .Field("_clampInfos", &RigidbodyClamper::_clampInfos)
                                                                  .Field("_rigidbody", &RigidbodyClamper::_rigidbody);

} // namespace qv
