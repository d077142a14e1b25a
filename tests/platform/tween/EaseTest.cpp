/*
 * Checks the easing functions, which map a time from 0 to 1 to a progress value. Tables of
 * expected numbers go through ExpectRow, and further tests cover the parameters, the exact ends,
 * bad input, flashes, and the conversion between eases, names, numbers and JSON. Evaluate takes
 * two extra parameters whose meaning depends on the ease: the first is the Back overshoot, the
 * elastic amplitude or the flash count, the second the elastic period or the flash fade. No state
 * is shared between the tests.
 */
#include <gtest/gtest.h>

#include "platform/engine/basics/Log.h"
#include "platform/tween/Ease.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

// One ease with its expected value at each of the SamplePoints, in the same order.
struct EaseRow {
    Ease ease;
    std::array<float, 4> expected; // at t = 0, 0.25, 0.5, 1
};

// Has to stay in step with the four columns of EaseRow::expected, since ExpectRow pairs them by
// index.
constexpr std::array<float, 4> SamplePoints = {0.0f, 0.25f, 0.5f, 1.0f};

// Expected values were computed separately in double precision from the closed forms of each ease
// (1 - cos(t pi/2), 1 - (1 - t)^n, the 7.5625 bounce parabolas, c1 = 1.70158 back, ...).
const EaseRow StandardTable[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 1.0f}},
    {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 1.0f}},
    {Ease::InBack, {0.0f, -0.06413656f, -0.0876975f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.8174097f, 1.087697f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.09968184f, 0.5f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 1.0f}},
};

// Elastic with amplitude 1 and period 0.3 (0.45 for in-out): the common 2 pi / 3 closed forms.
const EaseRow ElasticTable[] = {
    {Ease::InElastic, {0.0f, -0.005524272f, -0.015625f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.9116117f, 1.015625f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.01196944f, 0.5f, 1.0f}},
};

// The tolerance of 2e-6 leaves room for float rounding against values computed in double. The ease
// name and time are added to a failure, since one test runs many rows.
void ExpectRow(const EaseRow& row, float amplitude, float period) {
    for (size_t i = 0; i < SamplePoints.size(); ++i) {
        EXPECT_NEAR(EaseFunctions::Evaluate(row.ease, SamplePoints[i], amplitude, period), row.expected[i],
                    2e-6f)
            << EaseFunctions::Name(row.ease) << " at t = " << SamplePoints[i];
    }
}

} // namespace

TEST(Ease, StandardEasesMatchTheirFormulas) {
    // The overshoot matters to the Back rows. InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) =
    // -0.0876975.
    for (const EaseRow& row : StandardTable)
        ExpectRow(row, DefaultEaseOvershoot, 0.0f);
}

TEST(Ease, ElasticUsesAmplitudeAndPeriod) {
    for (const EaseRow& row : ElasticTable)
        ExpectRow(row, 1.0f, 0.0f);
    // A zero period picks the default 0.3, so giving it explicitly changes nothing.
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::OutElastic, 0.25f, 1.0f, 0.3f),
                    EaseFunctions::Evaluate(Ease::OutElastic, 0.25f, 1.0f, 0.0f));
    // Amplitude above 1 shifts the phase: a = 1.70158, p = 0.3, s = p / 2pi * asin(1 / a), hand-checked.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::OutElastic, 0.25f), 0.7008444f, 2e-6f);
    // The sine's angle at t = 0.25 is (0.25 - 1) * 2 pi / 0.3 = -5 pi less the phase, so amplitude
    // times sine is a * (1 / a) = 1. The result is -2^-7.5 for an amplitude of 1 or more, the same
    // number as in ElasticTable.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InElastic, 0.25f), -0.005524272f, 2e-6f);
    // Amplitudes below 1 cannot reach the ends and read as 1.
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::OutElastic, 0.25f, 0.2f, 0.3f), 0.9116117f);
}

TEST(Ease, BackOvershootIsTheParameter) {
    // s = 0 turns InBack into a plain cubic.
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f);
    // Larger overshoot dips further below 0: t^2((s+1)t - s) at s = 3, t = 0.25.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InBack, 0.25f, 3.0f), 0.0625f * (4.0f * 0.25f - 3.0f), 1e-6f);
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Pairs of the first and second extra parameter. Zero and negative values are included because
    // the ends must hold for them too, whichever meaning the ease gives them.
    const std::array<std::array<float, 2>, 5> parameters = {
        {{DefaultEaseOvershoot, 0.0f}, {1.0f, 0.3f}, {3.0f, 0.5f}, {4.0f, -0.8f}, {0.0f, -1.0f}}};
    // Relies on the eases being numbered from 0 without gaps; a new one is covered as soon as
    // EaseCount includes it.
    for (int number = 0; number < EaseCount; ++number) {
        const Ease ease = static_cast<Ease>(number);
        for (const auto& [overshoot, period] : parameters) {
            // Compared exactly, so the ends cannot be left to the formulas: 2^(10 (t - 1)) for
            // InExpo would give about 0.00098 at t = 0.
            EXPECT_EQ(EaseFunctions::Evaluate(ease, 0.0f, overshoot, period), 0.0f)
                << EaseFunctions::Name(ease);
            EXPECT_EQ(EaseFunctions::Evaluate(ease, 1.0f, overshoot, period), 1.0f)
                << EaseFunctions::Name(ease);
            const float middle = EaseFunctions::Evaluate(ease, 0.37f, overshoot, period);
            EXPECT_TRUE(std::isfinite(middle)) << EaseFunctions::Name(ease);
        }
    }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
    EXPECT_EQ(EaseFunctions::Evaluate(Ease::OutBack, -2.0f), 0.0f);
    EXPECT_EQ(EaseFunctions::Evaluate(Ease::InBack, 3.0f), 1.0f);
    // A NaN time reads as the start. NaN parameters, in the next check, must not reach the result.
    EXPECT_EQ(EaseFunctions::Evaluate(Ease::InQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_TRUE(std::isfinite(EaseFunctions::Evaluate(Ease::InElastic, 0.5f, std::nanf(""), std::nanf(""))));
}

TEST(Ease, UnsetCustomAndZeroHaveNoShapeOfTheirOwn) {
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::Unset, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::INTERNAL_Custom, 0.3f), 0.3f);
    // INTERNAL_Zero is at 1 as soon as time has moved off 0, while the other kinds here, and
    // numbers outside the enum, follow time linearly.
    EXPECT_EQ(EaseFunctions::Evaluate(Ease::INTERNAL_Zero, 0.001f), 1.0f);
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(static_cast<Ease>(99), 0.3f), 0.3f);
}

TEST(Ease, FlashSwingsAndLandsOnOne) {
    // Two flashes: up, down, up, each a third of the time.
    const float third = 1.0f / 3.0f;
    // The first swing peaks at the end of the first third and the second one is back at 0 at the
    // end of the next.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, third, 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 2.0f * third, 2.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.5f * third, 2.0f), 0.5f, 1e-5f);
    // The shapes are quadratic within a swing: half way in, InFlash gives 0.5^2 = 0.25 and
    // OutFlash 1 - 0.5^2 = 0.75; a quarter in, InOutFlash gives 2 * 0.25^2 = 0.125.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InFlash, 0.5f * third, 2.0f), 0.25f, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::OutFlash, 0.5f * third, 2.0f), 0.75f, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InOutFlash, 0.25f * third, 2.0f), 0.125f, 1e-5f);
    // A falling swing is shaped from its own start: InFlash leaves the peak slowly.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InFlash, 1.5f * third, 2.0f), 0.75f, 1e-5f);
    // Positive fade lowers the first peak (1 - 0.5 * 1/2); negative fade lifts the dip (0.5 * 1/2).
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, third, 2.0f, 0.5f), 0.75f, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 2.0f * third, 2.0f, -0.5f), 0.25f, 1e-5f);
    // One flash is a single rise; a count below one reads as one.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.4f, 1.0f), 0.4f, 1e-6f);
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.4f, -5.0f), 0.4f, 1e-6f);
}

TEST(Ease, NamesAndNumbersRoundTrip) {
    for (int number = 0; number < EaseCount; ++number) {
        const Ease ease = static_cast<Ease>(number);
        const std::string_view name = EaseFunctions::Name(ease);
        ASSERT_FALSE(name.empty()) << number;
        // Each ease must come back from its name, its number and its JSON form, so a name used
        // twice would fail here.
        EXPECT_EQ(EaseFunctions::FromName(name), ease);
        EXPECT_EQ(EaseFunctions::FromNumber(number), ease);
        EXPECT_EQ(nlohmann::json(ease).get<Ease>(), ease);
    }
    EXPECT_EQ(EaseFunctions::Name(Ease::InOutSine), "InOutSine");
    // Content may hold an ease as a number, so these positions are fixed; inserting an ease in the
    // middle would change what existing content means.
    EXPECT_EQ(EaseFunctions::Name(static_cast<Ease>(6)), "OutQuad");
    EXPECT_EQ(EaseFunctions::FromNumber(37), Ease::INTERNAL_Custom);
    // Letter case is ignored when a name is looked up.
    EXPECT_EQ(EaseFunctions::FromName("outbounce"), Ease::OutBounce);
    EXPECT_FALSE(EaseFunctions::FromName("OutWobble"));
    EXPECT_FALSE(EaseFunctions::FromNumber(38));
    // A number outside the enum has an empty name, which makes Name usable on unchecked values.
    EXPECT_EQ(EaseFunctions::Name(static_cast<Ease>(-1)), "");
}

TEST(Ease, ContentAcceptsNumberOrNameAndLogsBrokenValues) {
    EXPECT_EQ(EaseFromJson(nlohmann::json(9)), Ease::OutCubic);
    // A whole number written as a float is accepted; 2.5 below is not.
    EXPECT_EQ(EaseFromJson(nlohmann::json(9.0)), Ease::OutCubic);
    EXPECT_EQ(EaseFromJson(nlohmann::json("OutCubic")), Ease::OutCubic);
    EXPECT_EQ(nlohmann::json(Ease::INTERNAL_Custom), nlohmann::json("INTERNAL_Custom"));

    // Started after the valid reads, so the count below covers the broken ones alone.
    LogCapture log;
    // The second argument is the value to fall back to, Unset if left out, and the third is a
    // label that has to appear in the log message.
    EXPECT_EQ(EaseFromJson(nlohmann::json(38), Ease::INTERNAL_Custom, "Fade.Ease"), Ease::INTERNAL_Custom);
    EXPECT_EQ(EaseFromJson(nlohmann::json(2.5)), Ease::Unset);
    EXPECT_EQ(EaseFromJson(nlohmann::json("Wobble")), Ease::Unset);
    EXPECT_EQ(EaseFromJson(nlohmann::json::object()), Ease::Unset);
    // One error for each of the four broken values: unknown number, fraction, unknown name and
    // wrong JSON type.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(log.Count(LogLevel::Error, "Fade.Ease"), 1);
}
