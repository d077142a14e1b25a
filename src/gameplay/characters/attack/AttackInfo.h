#pragma once
// Attack timing and hit effect: the first hit of an attack comes after a random delay drawn from
// DelayBeforeAttack; the effect plays at the target on every hit.

#include "core/math/ranges/MinMaxFloat.h"
#include "platform/engine/objects/Object.h"

namespace qv {

class EffectSpawner;

struct AttackInfo {
    MinMaxFloat DelayBeforeAttack;
    engine::Ref<EffectSpawner> DamageEffect;
};

} // namespace qv
