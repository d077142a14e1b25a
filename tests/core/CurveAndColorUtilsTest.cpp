#include <gtest/gtest.h>

#include <cmath>

#include "core/math/ColorUtils.h"
#include "core/math/curves/CurveUtils.h"
#include "platform/engine/basics/Log.h"

using engine::AnimationCurve;
using engine::Keyframe;
using qv::CurveUtils;

TEST(CurveUtils, InverseSwapsTimeAndValue) {
    // value = 2t on [0, 1]: its inverse is t = v / 2 on [0, 2].
    const AnimationCurve source = AnimationCurve::Linear(0, 0, 1, 2);
    const AnimationCurve inverse = CurveUtils::Inverse(source);
    ASSERT_GE(inverse.Length(), 99);
    EXPECT_NEAR(inverse.Keys().front().time, 0.0f, 1e-5f);
    for (float v : {0.2f, 0.9f, 1.5f}) EXPECT_NEAR(inverse.Evaluate(v), v / 2, 2e-3f) << v;
    // Sampling stops before the last key's time.
    EXPECT_LT(CurveUtils::LastTime(inverse), 2.0f);

    EXPECT_EQ(CurveUtils::Inverse(AnimationCurve()).Length(), 0);
}

TEST(CurveUtils, InverseDropsRepeatedValues) {
    // Flat from 0.5 on: every sample after it repeats one time and is dropped.
    const AnimationCurve source({Keyframe(0, 0, 2, 2), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 1, 0, 0)});
    const AnimationCurve inverse = CurveUtils::Inverse(source);
    for (int i = 1; i < inverse.Length(); ++i) EXPECT_LT(inverse.Keys()[i - 1].time, inverse.Keys()[i].time);
    EXPECT_LE(CurveUtils::LastTime(inverse), 1.0f);
}

TEST(CurveUtils, InverseCurveLinearInvertsKeysAndTangents) {
    const AnimationCurve source({Keyframe(0, 0, 2, 4), Keyframe(1, 3, -1, 0.5f), Keyframe(2, 5, 0, 0)});
    const AnimationCurve inverse = CurveUtils::InverseCurveLinear(source);
    ASSERT_EQ(inverse.Length(), 3);
    EXPECT_EQ(inverse.Keys()[0].time, 0);
    EXPECT_EQ(inverse.Keys()[0].inTangent, 0.5f);
    EXPECT_EQ(inverse.Keys()[0].outTangent, 0.25f);
    // A negative in-tangent swaps which side is inverted into which.
    EXPECT_EQ(inverse.Keys()[1].time, 3);
    EXPECT_EQ(inverse.Keys()[1].value, 1);
    EXPECT_EQ(inverse.Keys()[1].inTangent, 2.0f);
    EXPECT_EQ(inverse.Keys()[1].outTangent, -1.0f);
    // A flat key becomes a vertical one.
    EXPECT_TRUE(std::isinf(inverse.Keys()[2].inTangent));
}

TEST(CurveUtils, LastTime) {
    const AnimationCurve curve = AnimationCurve::Linear(0, 0, 2.5f, 1);
    EXPECT_EQ(CurveUtils::LastTime(curve), 2.5f);
    EXPECT_EQ(CurveUtils::LastTimeInt(curve), 2);
    EXPECT_EQ(CurveUtils::LastTimeInt(AnimationCurve::Linear(0, 0, 3.5f, 1)), 4);

    engine::LogCapture log;
    EXPECT_EQ(CurveUtils::LastTimeInt(AnimationCurve()), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no keys"), 1);
}

TEST(ColorUtils, HashesRoundEachChannelUp) {
    const engine::Color color(1, 0.5f, 0, 0.1f);
    EXPECT_EQ(qv::ColorUtils::Hash(color), "255_128_0_26");
    EXPECT_EQ(qv::ColorUtils::HashInt(engine::Color(0, 0.01f, 0.1f, 0)), 3260u); // "0" "3" "26" "0"
    EXPECT_EQ(qv::ColorUtils::HashInt(color), 255128026u);
    // Too many digits for 32 bits: the low 32 bits of the number are kept, stable per colour.
    EXPECT_EQ(qv::ColorUtils::HashInt(engine::Color::White()), static_cast<std::uint32_t>(255255255255ull & 0xffffffffu));
    EXPECT_EQ(qv::ColorUtils::HashInt(engine::Color(-1, 2, 0, 1)), static_cast<std::uint32_t>(2550255ull));
}
