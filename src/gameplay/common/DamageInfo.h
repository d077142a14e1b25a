#pragma once
// The damage record passed from hazards and weapons to health.

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Rigidbody;
}

namespace qv {

class EffectSpawner;

struct DamageInfo {
    float Damage = 0;
    float ForceMultiplier = 0;
    engine::Vector3 ForceDirection{0};
    engine::Ref<engine::Rigidbody> DamagedRigidbody;
    engine::Vector3 DamagePoint{0};
    engine::Ref<EffectSpawner> DamageEffect;
};

} // namespace qv
