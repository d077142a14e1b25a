#pragma once
// The pushes both breakable props give their pieces: a random force and spin, or a push along a
// direction with a random spread. Empty bodies are skipped.

#include "platform/engine/basics/Math.h"

namespace engine {
class Rigidbody;
}

namespace qv {

class FragmentForces {
public:
    // Force and torque with every component drawn from [-force, force].
    static void Random(engine::Rigidbody* body, float force);
    // Force (direction.x * r1, direction.y * r2, direction.z * r3), each r from [minForce,
    // maxForce]; torque components from [-minForce, maxForce].
    static void Directed(engine::Rigidbody* body, engine::Vector3 direction, float minForce, float maxForce);
    static void Apply(engine::Rigidbody* body, engine::Vector3 force, engine::Vector3 torque);
    // Each component drawn from [min, max].
    static engine::Vector3 RandomVector(float min, float max);
};

} // namespace qv
