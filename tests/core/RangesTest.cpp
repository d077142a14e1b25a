/*
 * Exercises the min/max range types, the float-to-float mapping built from two ranges, and the
 * random helpers. The exact checks cover clamping, ratios, distance and text form, with flat,
 * inverted and extreme ranges as edge cases. The random checks seed the shared generator first and
 * then test bounds or counts over many draws. Ratios are not limited to 0..1 when turned into
 * values, while the mapping clamps its input before using it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "core/math/curves/Float2Float.h"
#include "core/math/ranges/MinMaxDouble.h"
#include "core/math/ranges/MinMaxFloat.h"
#include "core/math/ranges/MinMaxInt.h"
#include "core/math/ranges/MinMaxVector3.h"
#include "core/math/ranges/RandomUtils.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"

using namespace qv;

TEST(MinMaxInt, RandomValueIncludesMaxAndExcludeLastDoesNot) {
    engine::Random::InitState(9);
    const MinMaxInt one{3, 3};
    EXPECT_EQ(one.RandomValue(), 3);
    // Min equals Max, so there is no span to divide by and the second argument comes back as the
    // fallback.
    EXPECT_EQ(one.RatioByValue(3, 0.5f), 0.5f);

    const MinMaxInt range{1, 5};
    std::set<int> seen, seenExclusive;
    // With five values, the chance that 500 draws miss a given one is 0.8^500, so the exact set
    // comparisons below are dependable.
    for (int i = 0; i < 500; ++i) {
        seen.insert(range.RandomValue());
        seenExclusive.insert(range.RandomValueExcludeLast());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(seenExclusive, (std::set<int>{1, 2, 3, 4}));

    // Max is the largest int, so an inclusive draw made by adding 1 to Max in int arithmetic would
    // overflow here.
    const MinMaxInt top{std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()};
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(top.IsInside(top.RandomValue()));
    EXPECT_EQ(MinMaxInt::One.Min, 1);
    EXPECT_EQ(MinMaxInt::One.Max, 1);
}

TEST(MinMaxInt, RatiosAndRounding) {
    const MinMaxInt range{0, 10};
    // The products are 2.5 and 3.5. Ties go to the even neighbour, giving 2 here and 4 on the next
    // line.
    EXPECT_EQ(range.ValueByRatio(0.25f, ValueRoundType::Round), 2);
    EXPECT_EQ(range.ValueByRatio(0.35f, ValueRoundType::Round), 4);
    EXPECT_EQ(range.ValueByRatio(0.21f, ValueRoundType::RoundUp), 3);
    // A ratio above 1 extrapolates past Max: 0 + 1.5 * 10 = 15.
    EXPECT_EQ(range.ValueByRatio(1.5f, ValueRoundType::RoundDown), 15);
    EXPECT_FLOAT_EQ(range.FloatValueByRatio(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(range.RatioByValue(2.5f, 0), 0.25f);
    // Max - Min does not fit in an int for this range, so the ratio has to be worked out in a
    // wider type to come out near 0.5.
    const MinMaxInt wide{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    EXPECT_NEAR(wide.RatioByValue(0, -1), 0.5f, 1e-6f);
    EXPECT_EQ(range.ToString(), "MIN:0/MAX:10");
}

TEST(MinMaxFloat, ClampRatioAndDistance) {
    const MinMaxFloat range{2, 4};
    EXPECT_EQ(range.Clamp(1), 2);
    EXPECT_EQ(range.Clamp(5), 4);
    EXPECT_EQ(range.Clamp(3), 3);
    EXPECT_FLOAT_EQ(range.ValueByRatio(1.5f), 5);
    EXPECT_FLOAT_EQ(range.RatioByValue(3, 9), 0.5f);
    // Distance is 0 inside the range and otherwise the gap to the nearer bound: 5.5 - 4 and 2 -
    // 0.5 both give 1.5.
    EXPECT_EQ(range.Distance(3), 0);
    EXPECT_EQ(range.Distance(5.5f), 1.5f);
    EXPECT_EQ(range.Distance(0.5f), 1.5f);
    EXPECT_TRUE(range.IsInside(4));
    EXPECT_TRUE(range.IsOutside(4.01f));
    EXPECT_EQ(range.ToString(), "MIN:2/MAX:4");
    EXPECT_EQ((MinMaxFloat{0.5f, 1.25f}).ToString(), "MIN:0.5/MAX:1.25");

    const MinMaxFloat flat{2, 2};
    // A flat range returns the fallback for inputs below, on and above its single value.
    for (float x : {-10.0f, 2.0f, 30.0f}) EXPECT_EQ(flat.RatioByValue(x, 7), 7);
    // An inverted range is accepted: below Min gives Min first.
    const MinMaxFloat inverted{4, 2};
    EXPECT_EQ(inverted.Clamp(3), 4);
    // 5 is not below Min 4 but is above Max 2, so the second comparison decides and gives Max.
    EXPECT_EQ(inverted.Clamp(5), 2);

    engine::Random::InitState(2);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(range.IsInside(range.RandomValue()));
}

TEST(MinMaxDouble, InvertedRangeIsLoggedInsteadOfFailing) {
    const MinMaxDouble range{1e12, 3e12};
    EXPECT_EQ(range.Clamp(5e12), 3e12);
    EXPECT_FLOAT_EQ(range.RatioByValue(2e12, 0), 0.5f);
    EXPECT_EQ(range.Distance(0), 1e12);
    for (int i = 0; i < 50; ++i) {
        const double v = range.RandomValue();
        EXPECT_GE(v, 1e12);
        // The upper bound is exclusive for doubles, unlike the inclusive integer draw.
        EXPECT_LT(v, 3e12);
    }
    // The capture is open before the inverted range is built, so the count of 2 below spans its
    // construction and both clamps.
    engine::LogCapture log;
    const MinMaxDouble inverted{4, 2};
    EXPECT_EQ(inverted.Clamp(3), 4);
    EXPECT_EQ(inverted.Clamp(5), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Min above Max"), 2);
}

TEST(MinMaxVector3, PerAxisAndMeanRatio) {
    // Each pair is one axis as min and max: x 0..10, y 5..5, z -1..1. Clamping therefore takes x
    // from 20 to 10, lifts y from 0 to 5 and leaves z alone.
    const MinMaxVector3 box{{0, 10}, {5, 5}, {-1, 1}};
    EXPECT_EQ(box.Clamp({20, 0, 0.5f}), engine::Vector3(10, 5, 0.5f));
    EXPECT_EQ(box.ValueByRatio(0.5f), engine::Vector3(5, 5, 0));
    // The flat y axis contributes 1: (0.5 + 1 + 0.5) / 3.
    EXPECT_FLOAT_EQ(box.RatioByValue({5, 123, 0}), 2.0f / 3.0f);
}

TEST(Float2Float, MapsTheClampedInputOntoTheResultRange) {
    Float2Float map;
    map._entryClamper = {0, 10};
    map._resultClamper = {100, 200};
    // 5 lies halfway through 0..10, so the result is 100 + 0.5 * 100 = 150. Inputs outside the
    // entry range stop at the ends of the result range.
    EXPECT_FLOAT_EQ(map.Value(5), 150);
    EXPECT_FLOAT_EQ(map.Value(-5), 100);
    EXPECT_FLOAT_EQ(map.Value(50), 200);

    Float2Float flat;
    flat._entryClamper = {2, 2};
    flat._resultClamper = {10, 20};
    // With a flat entry range the ratio falls back to 1, so even an input below it gives the
    // result's Max.
    for (float x : {-1.0f, 2.0f, 9.0f}) EXPECT_EQ(flat.Value(x), 20);
}

TEST(RandomUtils, CoinFlipsAndDoubleRange) {
    engine::Random::InitState(4);
    int heads = 0;
    for (int i = 0; i < 400; ++i) {
        heads += RandomUtils::RandomBool() ? 1 : 0;
        const float sign = RandomUtils::RandomSign();
        EXPECT_TRUE(sign == 1.0f || sign == -1.0f);
        const double v = RandomUtils::Range(-2.0, 3.0);
        EXPECT_GE(v, -2.0);
        EXPECT_LT(v, 3.0);
    }
    // 400 fair flips average 200 heads with a standard deviation of 10, so these limits sit five
    // deviations out.
    EXPECT_GT(heads, 150);
    EXPECT_LT(heads, 250);
    // Seeded from the shared generator, so a seeded run repeats.
    engine::Random::InitState(8);
    const double first = RandomUtils::Range(0.0, 1.0);
    engine::Random::InitState(8);
    EXPECT_EQ(RandomUtils::Range(0.0, 1.0), first);
}
