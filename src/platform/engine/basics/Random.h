#pragma once
// The engine's shared random generator (seedable, so autoplay runs repeat), and a separate
// generator object for code that makes its own per call.

#include <cstdint>
#include <random>

#include "platform/engine/basics/Math.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included (the ends may come in either order).
    static float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

// A generator of its own, seeded from the shared one unless given a seed.
class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(std::uint32_t seed);
    // Uniform double in [0, 1).
    double NextDouble();
    // Uniform integer in [min, max); min when max <= min.
    int Next(int min, int max);
    int Next(int max) { return Next(0, max); }

private:
    std::mt19937 _engine;
};

} // namespace engine
