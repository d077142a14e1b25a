/*
 * Draws random forces and torques and passes them to a body through Apply().
 */
#include "gameplay/props/FragmentForces.h"

#include "platform/engine/basics/Random.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

engine::Vector3 FragmentForces::RandomVector(float min, float max) {
    // Braces evaluate left to right, so x, y and z are drawn in that order.
    return {engine::Random::Range(min, max), engine::Random::Range(min, max), engine::Random::Range(min, max)};
}

void FragmentForces::Random(engine::Rigidbody* body, float force) {
    if (!body) return;
    // Drawn in its own statement so that the force takes its random numbers before the torque.
    const engine::Vector3 push = RandomVector(-force, force);
    Apply(body, push, RandomVector(-force, force));
}

void FragmentForces::Directed(engine::Rigidbody* body, engine::Vector3 direction, float minForce, float maxForce) {
    if (!body) return;
    // Each axis has its own factor, which bends the direction, but a zero axis stays zero: (0, 1,
    // 0) pushes straight along y.
    const engine::Vector3 push(direction.x * engine::Random::Range(minForce, maxForce),
                               direction.y * engine::Random::Range(minForce, maxForce),
                               direction.z * engine::Random::Range(minForce, maxForce));
    Apply(body, push, RandomVector(-minForce, maxForce));
}

void FragmentForces::Apply(engine::Rigidbody* body, engine::Vector3 force, engine::Vector3 torque) {
    if (!body) return;
    body->AddForce(force);
    body->AddTorque(torque);
}

} // namespace qv
