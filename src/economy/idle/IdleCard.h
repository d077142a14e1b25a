#pragma once
// One upgrade card of the idle controller. Only what the characters read is here: the card's
// type ("Moneys", "Force", "Speed", "Stealth") and its in-game upgrade effect.

#include <string>

#include "platform/engine/objects/Object.h"

namespace engine {
class ParticleSystem;
}

namespace qv {

struct IdleTypes {
    static constexpr const char* IdleMoneys = "Moneys";
    static constexpr const char* Force = "Force";
    static constexpr const char* Speed = "Speed";
    static constexpr const char* Stealth = "Stealth";
};

class IdleCard {
public:
    std::string Type;
    engine::Ref<engine::ParticleSystem> EffectUpgradeIngame;
};

} // namespace qv
