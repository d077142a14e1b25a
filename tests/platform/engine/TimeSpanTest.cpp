/*
 * Checks a signed time span counted in ticks of 100 nanoseconds: its parts and totals, its limits,
 * and its text form written and read back. One constructor argument means ticks, three mean hours,
 * minutes and seconds, four put days in front, and five add milliseconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/basics/TimeSpan.h"

using engine::TimeSpan;

TEST(TimeSpan, ComponentsAndTotalsOfPositiveAndNegativeSpans) {
    const TimeSpan span(1, 2, 3, 4, 567);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 567);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalHours(), 1.5);

    const TimeSpan negative = TimeSpan::FromHours(-1.5);
    EXPECT_EQ(negative.Hours(), -1);
    // Each part carries the sign of the span: -1.5 hours is -1 hour and -30 minutes, not -2 hours
    // and +30 minutes.
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromMinutes(90));
    // This is half a tick, which rounds up to one.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1); // rounded to the nearest tick
}

TEST(TimeSpan, ArithmeticSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    // The lowest value lies one tick further from zero than the highest, so its negation does not
    // fit and is clamped.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(0) - TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromSeconds(-INFINITY), TimeSpan::MinValue());
    // NaN has no side to clamp to and becomes zero.
    EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan(2'000'000'000, 0, 0, 0), TimeSpan::MaxValue());
    EXPECT_LT(TimeSpan::FromSeconds(1), TimeSpan::FromSeconds(2));
}

TEST(TimeSpan, TextFormRoundTrips) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(0, 1, 2, 3), "01:02:03"},
        {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {-TimeSpan(0, 90, 0), "-01:30:00"},
        {TimeSpan(-3, 0, 0, 0), "-3.00:00:00"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        // Starts from a value that matches no case, so a parse that succeeds without writing is
        // caught even for zero.
        TimeSpan parsed(12345);
        ASSERT_TRUE(TimeSpan::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.span) << c.text;
    }
}

TEST(TimeSpan, ParseAcceptsShortFormsAndRefusesBrokenOnes) {
    TimeSpan span;
    ASSERT_TRUE(TimeSpan::TryParse(" 3 ", span));
    // A single number means days, while two parts, as below, mean hours and minutes. Spaces around
    // the text are ignored.
    EXPECT_EQ(span, TimeSpan(3, 0, 0, 0));
    ASSERT_TRUE(TimeSpan::TryParse("1:05", span));
    EXPECT_EQ(span, TimeSpan(1, 5, 0));
    ASSERT_TRUE(TimeSpan::TryParse("00:00:01.25", span));
    EXPECT_EQ(span, TimeSpan::FromMilliseconds(1250));

    // Among these are fields one past their range, a fraction of eight digits where seven is the
    // limit, and a span one tick above the maximum.
    const char* broken[] = {"",
                            "-",
                            "24:00:00",
                            "00:60:00",
                            "00:00:60",
                            "1.",
                            "1.02",
                            "00:00:00.",
                            "00:00:00.12345678",
                            "00:00:00x",
                            "ab:cd",
                            "10675200.00:00:00",
                            "10675199.02:48:05.4775808",
                            "1:2:3:4",
                            "+01:00:00"};
    for (const char* text : broken) {
        TimeSpan untouched(42);
        EXPECT_FALSE(TimeSpan::TryParse(text, untouched)) << text;
        // A refused text must leave the caller's value as it was.
        EXPECT_EQ(untouched.Ticks(), 42) << text;
    }
}
