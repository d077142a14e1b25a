#pragma once
// A physics preset: step length and solver iterations. A negative value keeps what the engine
// has now.

namespace qv {

class PhysicsSetupInfo {
public:
    PhysicsSetupInfo() = default;
    PhysicsSetupInfo(float fixedTimeStep, int solverIterations, int solverVelocityIterations)
        : FixedTimeStep(fixedTimeStep), DefaultSolverIterations(solverIterations),
          DefaultSolverVelocityIterations(solverVelocityIterations) {}

    float FixedTimeStep = -1;
    int DefaultSolverIterations = -1;
    int DefaultSolverVelocityIterations = -1;

    static const PhysicsSetupInfo Optimized;
    static const PhysicsSetupInfo Default;
};

inline const PhysicsSetupInfo PhysicsSetupInfo::Optimized{0.05f, 2, 1};
inline const PhysicsSetupInfo PhysicsSetupInfo::Default{0.02f, 6, 1};

} // namespace qv
