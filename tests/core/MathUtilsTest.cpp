/*
 * Checks the numeric helpers in MathUtils: rounding, digit floors and ceilings, tolerant
 * comparisons, box containment and random points. Most tests run a table of inputs through one
 * helper, and several cover the float and double or int overloads side by side, because these
 * differ in their results. Inputs with no meaningful result are expected to return a fallback and
 * leave an error in the log. The random tests seed the shared generator first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/math/MathUtils.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"

using qv::MathUtils;
using qv::ValueRoundType;

TEST(MathUtils, RoundSendsHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        ValueRoundType type;
        double expected;
    };
    // An exact half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. RoundUp and
    // RoundDown follow the number line, not the magnitude: -2.1 becomes -2 upward and -3 downward.
    // 1e300 passes because the result is a double.
    const Case cases[] = {
        {2.5, ValueRoundType::Round, 2.0},      {3.5, ValueRoundType::Round, 4.0},
        {-2.5, ValueRoundType::Round, -2.0},    {-3.5, ValueRoundType::Round, -4.0},
        {0.5, ValueRoundType::Round, 0.0},      {2.5000001, ValueRoundType::Round, 3.0},
        {2.4, ValueRoundType::Round, 2.0},      {-0.4, ValueRoundType::Round, 0.0},
        {2.1, ValueRoundType::RoundUp, 3.0},    {-2.1, ValueRoundType::RoundUp, -2.0},
        {2.9, ValueRoundType::RoundDown, 2.0},  {-2.1, ValueRoundType::RoundDown, -3.0},
        {2.7, ValueRoundType::None, 2.7},       {1e300, ValueRoundType::Round, 1e300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::Round(c.value, c.type), c.expected) << c.value << " mode " << static_cast<int>(c.type);
    }
}

TEST(MathUtils, RoundToIntFloatAndDoubleDifferOnNone) {
    struct Case {
        float f;
        ValueRoundType type;
        int fromFloat;
        int fromDouble;
    };
    // Only None separates the overloads: the float form rounds to nearest, so 2.75 gives 3, while
    // the double form cuts the fraction and gives 2. With 2.5 both give 2, as the half goes to the
    // even side.
    const Case cases[] = {
        {2.5f, ValueRoundType::Round, 2, 2},     {3.5f, ValueRoundType::Round, 4, 4},
        {-2.5f, ValueRoundType::Round, -2, -2},  {2.5f, ValueRoundType::None, 2, 2},
        {2.75f, ValueRoundType::None, 3, 2},     {-2.75f, ValueRoundType::None, -3, -2},
        {2.25f, ValueRoundType::RoundUp, 3, 3},  {-2.25f, ValueRoundType::RoundDown, -3, -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::RoundToInt(c.f, c.type), c.fromFloat) << c.f;
        // The cast selects the double overload. The inputs are whole quarters, which both types
        // hold exactly, so a difference comes from the overload and not from the conversion.
        EXPECT_EQ(MathUtils::RoundToInt(static_cast<double>(c.f), c.type), c.fromDouble) << c.f;
    }
    EXPECT_EQ(MathUtils::RoundToInt(2.7, ValueRoundType::None), 2);
    EXPECT_EQ(MathUtils::RoundToInt(-2.7, ValueRoundType::None), -2);
}

TEST(MathUtils, RoundToIntSaturatesValuesNoIntegerHolds) {
    engine::LogCapture log;
    // Converting a float beyond the int range is undefined in C++, so the range has to be checked
    // before the cast. Too large gives the maximum, too small the minimum and NaN gives 0, each
    // with one error.
    EXPECT_EQ(MathUtils::RoundToInt(1e20f, ValueRoundType::Round), std::numeric_limits<int>::max());
    EXPECT_EQ(MathUtils::RoundToInt(-1e20, ValueRoundType::RoundUp), std::numeric_limits<int>::min());
    EXPECT_EQ(MathUtils::RoundToInt(std::numeric_limits<float>::infinity(), ValueRoundType::RoundUp),
              std::numeric_limits<int>::max());
    EXPECT_EQ(MathUtils::RoundToInt(std::numeric_limits<float>::quiet_NaN(), ValueRoundType::Round), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    EXPECT_EQ(MathUtils::RoundToInt(2147483647.0, ValueRoundType::Round), 2147483647);
}

TEST(MathUtils, RoundToNearestDigit) {
    // The int overload drops the remainder toward zero: 47 gives 40 and -47 gives -40.
    EXPECT_EQ(MathUtils::RoundToNearestDigit(47, 10), 40);
    EXPECT_EQ(MathUtils::RoundToNearestDigit(-47, 10), -40);
    EXPECT_EQ(MathUtils::RoundToNearestDigit(47, -10), 40);
    // Dividing the smallest int by -1 overflows, so this pair can't go through a plain division.
    EXPECT_EQ(MathUtils::RoundToNearestDigit(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
    // The float overload goes up to the next multiple instead: 41.2 / 5 is 8.24, raised to 9,
    // giving 45. With -41.2 the quotient -8.24 rises to -8 and gives -40, and with -5 as divisor
    // it is -8 times -5, giving 40.
    EXPECT_EQ(MathUtils::RoundToNearestDigit(41.2f, 5), 45);
    EXPECT_EQ(MathUtils::RoundToNearestDigit(40.0f, 5), 40);
    EXPECT_EQ(MathUtils::RoundToNearestDigit(-41.2f, 5), -40);
    EXPECT_EQ(MathUtils::RoundToNearestDigit(41.2f, -5), 40);

    engine::LogCapture log;
    EXPECT_EQ(MathUtils::RoundToNearestDigit(47, 0), 0);
    EXPECT_EQ(MathUtils::RoundToNearestDigit(41.2f, 0), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "multiple of 0"), 2);
}

TEST(MathUtils, FloorAndCeilToDigits) {
    EXPECT_DOUBLE_EQ(MathUtils::Floor(1.239, 2), 1.23);
    // A negative count makes the double Floor return its input unchanged, while the double Ceil
    // does round to tens: 15 becomes 1.5, then 2, then 20.
    EXPECT_DOUBLE_EQ(MathUtils::Floor(1.239, -1), 1.239);
    EXPECT_DOUBLE_EQ(MathUtils::Floor(-1.231, 2), -1.24);
    EXPECT_DOUBLE_EQ(MathUtils::Ceil(1.231, 2), 1.24);
    EXPECT_DOUBLE_EQ(MathUtils::Ceil(15.0, -1), 20.0);
    EXPECT_DOUBLE_EQ(MathUtils::Ceil(150.0, -2), 200.0);
    EXPECT_DOUBLE_EQ(MathUtils::Ceil(2.0, 0), 2.0);
    // The float forms have no guard for negative counts.
    EXPECT_FLOAT_EQ(MathUtils::Floor(1.239f, 2), 1.23f);
    EXPECT_FLOAT_EQ(MathUtils::Floor(17.0f, -1), 10.0f);
    EXPECT_FLOAT_EQ(MathUtils::Ceil(1.231f, 2), 1.24f);
    EXPECT_FLOAT_EQ(MathUtils::Ceil(15.0f, -1), 20.0f);

    engine::LogCapture log;
    // Ten to the power of 400 doesn't fit a double, nor does ten to the power of 60 fit a float.
    // Scaling by such a factor would give infinity or NaN, so the value comes back as it was.
    EXPECT_DOUBLE_EQ(MathUtils::Ceil(15.0, 400), 15.0);
    EXPECT_DOUBLE_EQ(MathUtils::Ceil(15.0, -400), 15.0);
    EXPECT_FLOAT_EQ(MathUtils::Floor(15.0f, 60), 15.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "out of range"), 3);
}

TEST(MathUtils, TolerantComparisonsCountTheBoundAsEqual) {
    EXPECT_TRUE(MathUtils::IsEquals(1.0, 1.5, 0.5));
    EXPECT_TRUE(MathUtils::IsEquals(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(MathUtils::IsEquals(1.0f, 1.51f, 0.5f));

    struct Case {
        float a, b;
        int compare, sign;
    };
    // A gap of 0.0009 still compares as equal, a gap of 0.002 does not. Sing applies the same kind
    // of tolerance around zero: 0.0005 has sign 0 and -0.002 has sign -1.
    const Case cases[] = {
        {1.0f, 1.0005f, 0, 1}, {1.0f, 1.0009f, 0, 1},  {2.0f, 1.0f, 1, 1},
        {1.0f, 2.0f, -1, 1},   {0.0005f, 0.0f, 0, 0}, {-0.002f, 0.0f, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::CompareFloat(c.a, c.b), c.compare) << c.a << " vs " << c.b;
        EXPECT_EQ(MathUtils::Sing(c.a), c.sign) << c.a;
    }
}

TEST(MathUtils, IsInsideAreaNeedsTheBoxStrictlyWithinOnSomeFaces) {
    // A box is given as centre and half size, so this one reaches from -5 to 5 on each axis. The
    // box at x = 4 with half size 2 ends at 6 and is therefore outside.
    const engine::Bounds area{{0, 0, 0}, {5, 5, 5}};
    EXPECT_FALSE(MathUtils::IsInsideArea(area, area));
    // Shares the area's minimum x, strictly inside every other face.
    const engine::Bounds touching{{-4, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(MathUtils::IsInsideArea(touching, area));
    EXPECT_TRUE(MathUtils::IsInsideArea({{0, 0, 0}, {1, 1, 1}}, area));
    EXPECT_FALSE(MathUtils::IsInsideArea({{4, 0, 0}, {2, 1, 1}}, area));
}

TEST(MathUtils, RandomPointsStayInTheBoxAndOutOfTheExclusion) {
    engine::Random::InitState(11);
    const engine::Bounds box{{0, 0, 0}, {10, 10, 10}};
    const engine::Bounds exclude{{0, 0, 0}, {5, 5, 5}};
    for (int i = 0; i < 300; ++i) {
        // The axis mask leaves out Y, so that coordinate stays 0 while X and Z vary.
        const engine::Vector3 p = MathUtils::GetRandomPoint(box, qv::VectorAxis::X | qv::VectorAxis::Z);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_TRUE(box.Contains(p));

        engine::Vector3 q;
        ASSERT_TRUE(MathUtils::GetRandomPoint(box, exclude, q, qv::VectorAxis::All));
        EXPECT_TRUE(box.Contains(q));
        // A redrawn point may lie on the exclusion's faces, never strictly within it.
        EXPECT_FALSE(std::abs(q.x) < 5 && std::abs(q.y) < 5 && std::abs(q.z) < 5) << q.x << "," << q.y << "," << q.z;
    }
    // Starts at ones to show that a failed search overwrites the out parameter with zero. The
    // exclusion covers the whole box here, so no point can be found.
    engine::Vector3 none{1, 1, 1};
    EXPECT_FALSE(MathUtils::GetRandomPoint({{0, 0, 0}, {1, 1, 1}}, box, none, qv::VectorAxis::All));
    EXPECT_EQ(none, engine::Vector3(0.0f));
}

TEST(MathUtils, RandomPointRangeUsesTheUsableRange) {
    engine::Random::InitState(5);
    for (int i = 0; i < 100; ++i) {
        const float both = MathUtils::RandomPointRange(0, 1, 4, 5);
        EXPECT_TRUE((both >= 0 && both <= 1) || (both >= 4 && both <= 5)) << both;
        // A range whose ends coincide isn't usable, so 3 to 3 is ignored and the value comes from
        // 4 to 5 alone.
        const float second = MathUtils::RandomPointRange(3, 3, 4, 5);
        EXPECT_TRUE(second >= 4 && second <= 5) << second;
        // Neither usable: between the second's end and the first's start.
        const float neither = MathUtils::RandomPointRange(2, 2, 1, 1);
        EXPECT_TRUE(neither >= 1 && neither <= 2) << neither;
    }
}
