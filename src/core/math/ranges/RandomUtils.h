#pragma once
// Coin flips on the engine's shared generator, and a double range on a generator of its own.

namespace qv {

class RandomUtils {
public:
    // Even chance; one draw of the shared generator.
    static bool RandomBool();
    // 1 or -1 with even chance.
    static float RandomSign();
    // lowerBound + (upperBound - lowerBound) * u, u in [0, 1). Makes a generator per call, seeded
    // from the shared one so a seeded run repeats; meant for rare use.
    static double Range(double lowerBound, double upperBound);
};

} // namespace qv
