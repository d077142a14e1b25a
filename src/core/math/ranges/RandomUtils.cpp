/*
 * Provides random helpers that keep no state of their own.
 */
#include "core/math/ranges/RandomUtils.h"

#include "platform/engine/basics/Random.h"

namespace qv {

// The integer upper bound is excluded, so the draw is 0 or 1.
bool RandomUtils::RandomBool() { return engine::Random::Range(0, 2) == 0; }

float RandomUtils::RandomSign() { return engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f; }

double RandomUtils::Range(double lowerBound, double upperBound) {
    engine::SystemRandom generator;
    return lowerBound + (upperBound - lowerBound) * generator.NextDouble();
}

} // namespace qv
