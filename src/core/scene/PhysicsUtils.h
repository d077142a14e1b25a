#pragma once
// Applies physics presets and switches one body's part in collisions on and off.

#include "core/scene/PhysicsSetupInfo.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace qv {

class PhysicsUtils {
public:
    // Fills the record's "keep" values (negative) with the engine's current ones, then applies it.
    static void Apply(PhysicsSetupInfo& info);
    static void SwitchCollisionActivity(bool isActive, engine::Rigidbody* rigidbody, engine::Collider* collider);
};

} // namespace qv
