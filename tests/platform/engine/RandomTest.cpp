/*
 * Checks that random values stay within their bounds and that equal seeds give equal values, for
 * the static Random and for SystemRandom.
 */
#include <gtest/gtest.h>

#include "platform/engine/basics/Random.h"

using namespace engine;

TEST(Random, RangesKeepTheirBoundsAndSeedRepeats) {
    Random::InitState(7);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        const float f = Random::Range(-2.f, 2.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 2.f);
        const float u = Random::value();
        EXPECT_GE(u, 0.f);
        EXPECT_LE(u, 1.f);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.f + 1e-6f);
        // The integer upper bound is exclusive, so 2 is the largest value Range(0, 3) can give.
        sawMax |= v == 2;
    }
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 1), 5);

    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);

    SystemRandom r(3), r2(3);
    const double d = r.NextDouble();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
    EXPECT_EQ(d, r2.NextDouble());
}
