/*
 * Writes a physics preset into the engine's global settings, and switches a single body's
 * collisions; the two operations share no state.
 */
#include "core/scene/PhysicsUtils.h"

#include "platform/engine/runtime/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

// The record is changed in place: {-1, 2, -1} comes back holding the engine's present step and
// velocity iterations, so applying it again later restores those values.
void PhysicsUtils::Apply(PhysicsSetupInfo& info) {
    if (info.FixedTimeStep < 0) info.FixedTimeStep = engine::Time::fixedDeltaTime();
    if (info.DefaultSolverIterations < 0) info.DefaultSolverIterations = engine::Physics::defaultSolverIterations();
    if (info.DefaultSolverVelocityIterations < 0)
        info.DefaultSolverVelocityIterations = engine::Physics::defaultSolverVelocityIterations();
    engine::Time::SetFixedDeltaTime(info.FixedTimeStep);
    engine::Physics::SetDefaultSolverIterations(info.DefaultSolverIterations);
    engine::Physics::SetDefaultSolverVelocityIterations(info.DefaultSolverVelocityIterations);
}

void PhysicsUtils::SwitchCollisionActivity(bool isActive, engine::Rigidbody* rigidbody, engine::Collider* collider) {
    // Switching on makes the body non-kinematic whatever it was before. Either pointer may be
    // null.
    if (rigidbody) rigidbody->isKinematic = !isActive;
    if (collider) collider->SetEnabled(isActive);
    if (rigidbody) rigidbody->detectCollisions = isActive;
}

} // namespace qv
