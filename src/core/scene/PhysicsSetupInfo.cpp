/*
 * Lists the three preset values for reflection under their member names; the two static presets
 * are not registered.
 */
#include "core/scene/PhysicsSetupInfo.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(PhysicsSetupInfo)
    .Field("FixedTimeStep", &PhysicsSetupInfo::FixedTimeStep)
    .Field("DefaultSolverIterations", &PhysicsSetupInfo::DefaultSolverIterations)
    .Field("DefaultSolverVelocityIterations", &PhysicsSetupInfo::DefaultSolverVelocityIterations);

} // namespace qv
