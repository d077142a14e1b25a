/*
 * Declares the clamp list, the body it applies to and the setters that change both at run time.
 * The two named setters go through SetClampValue, which edits existing entries, while
 * SetClampInfos replaces the whole list.
 */
#pragma once
// Keeps a body's velocity and angular velocity under authored limits, each physics step.

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
class Rigidbody;
} // namespace engine

namespace qv {

enum class ClampType { None = 0, Velocity = 1, AngularVelocity = 2 };

struct ClampInfo {
    // An entry left at None is skipped by FixedUpdate.
    ClampType Type = ClampType::None;
    // The largest allowed magnitude.
    float MaxValue = 0;
};

class RigidbodyClamper : public engine::Behaviour {
public:
    void Awake() override;
    void FixedUpdate() override;

    void SetClampVelocity(float value) { SetClampValue(value, ClampType::Velocity); }
    void SetClampAngularVelocity(float value) { SetClampValue(value, ClampType::AngularVelocity); }
    void SetClampValue(float value, ClampType type);

    // The reference shows later changes; iterators taken from it do not survive SetClampInfos.
    const std::vector<ClampInfo>& ClampInfos() const { return _clampInfos; }
    void SetClampInfos(std::vector<ClampInfo> infos) { _clampInfos = std::move(infos); }
    void SetRigidbody(engine::Rigidbody* body);

private:
    static const engine::TypeRegistration reflection;
    std::vector<ClampInfo> _clampInfos;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

} // namespace qv
