/*
 * Exercises DateTime as a calendar value: splitting into components, clamped arithmetic,
 * conversion between UTC and local time, and ISO text in both directions. Equality compares the
 * ticks and ignores the kind, so wherever the kind matters it is checked on its own. Cases whose
 * result depends on the zone set a ScopedTimeZone first, which keeps them independent of the
 * machine's setting.
 */
#include <gtest/gtest.h>

#include "platform/engine/basics/DateTime.h"
#include "platform/engine/basics/Log.h"
#include "support/ScopedTimeZone.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

TEST(DateTime, ComponentsAcrossTheCalendar) {
    const DateTime t(2024, 2, 29, 13, 14, 15, 678, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 14);
    EXPECT_EQ(t.Second(), 15);
    EXPECT_EQ(t.Millisecond(), 678);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.DayOfWeek(), engine::DayOfWeek::Thursday);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 14, 15, 678));

    const DateTime last = DateTime::MaxValue();
    EXPECT_EQ(last.Year(), 9999);
    EXPECT_EQ(last.Month(), 12);
    EXPECT_EQ(last.Day(), 31);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366); // the last day of a 400-year cycle
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(86400).ToUnixSeconds(), 86400);
    // A century year is a leap year only when 400 divides it, so 1900 has 28 days in February and
    // 2000 has 29. A month outside 1 to 12 gives 0.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 13), 0);
}

TEST(DateTime, InvalidComponentsGiveMinValueWithAnError) {
    engine::LogCapture log;
    // The odd start value of 5 ticks shows that a failed TryCreate leaves its output alone.
    DateTime out(5, DateTimeKind::Utc);
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc, out));
    EXPECT_EQ(out.Ticks(), 5);
    // A constructor can't return failure, so it logs and falls back to MinValue, keeping the
    // requested kind. The count of exactly one error also shows that TryCreate above failed
    // silently.
    const DateTime bad(2023, 13, 1, DateTimeKind::Local);
    EXPECT_EQ(bad, DateTime::MinValue());
    EXPECT_EQ(bad.Kind(), DateTimeKind::Local);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "invalid date"), 1);
}

TEST(DateTime, AdditionsKeepKindAndClampToTheRange) {
    const DateTime t(2024, 1, 31, 10, 0, 0, DateTimeKind::Local);
    // There is no 31 February, so the day is cut to the last one of the target month, 29 in 2024.
    EXPECT_EQ(t.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(t.AddMonths(1).Kind(), DateTimeKind::Local);
    // One year back is 2023-01-31; 13 months on is February 2024, where the day is cut to 29
    // again.
    EXPECT_EQ(t.AddYears(-1).AddMonths(13), DateTime(2024, 2, 29, 10, 0, 0));
    // 1.5 days are 36 hours: 31 January 10:00 becomes 1 February 22:00.
    EXPECT_EQ(t.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    EXPECT_EQ(t + TimeSpan::FromMinutes(30), DateTime(2024, 1, 31, 10, 30, 0));
    EXPECT_EQ(DateTime(2024, 1, 2) - DateTime(2024, 1, 1), TimeSpan::FromDays(1));
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue() - TimeSpan::FromDays(1), DateTime::MinValue());
    EXPECT_EQ(t.AddYears(20000), DateTime::MaxValue());
    // So many seconds don't fit a 64-bit tick count, so the clamp must hold for the floating-point
    // amount too, not just for the sum.
    EXPECT_EQ(t.AddSeconds(-1e300), DateTime::MinValue());
}

TEST(DateTime, LocalAndUtcConversionsFollowTheZone) {
    // POSIX zone strings give what is added to local time to reach UTC, so "-5:30" means
    // UTC+05:30.
    ScopedTimeZone zone("XST-5:30");
    const DateTime utc(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 6, 1, 17, 30, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.UtcOffset(), TimeSpan(5, 30, 0));
    // Unspecified counts as local one way and as UTC the other.
    EXPECT_EQ(DateTime(2024, 6, 1, 17, 30, 0).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime(2024, 6, 1, 12, 0, 0).ToLocalTime(), local);

    // The two sides read the clock separately, hence a tolerance instead of equality.
    const TimeSpan gap = DateTime::Now() - DateTime::UtcNow().ToLocalTime();
    EXPECT_LT(gap.Duration(), TimeSpan::FromSeconds(5));
    EXPECT_EQ(DateTime::Today(), DateTime::Now().Date());
}

TEST(DateTime, DaylightSavingOffsetsComeFromTheDate) {
    // Summer time runs from the second Sunday of March to the first Sunday of November. January
    // must give -5 and July -4 whatever the day the test runs on.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local).UtcOffset(), TimeSpan(-5, 0, 0));
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Local).UtcOffset(), TimeSpan(-4, 0, 0));
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 7, 15, 16, 0, 0, DateTimeKind::Utc));
}

TEST(DateTime, IsoTextRoundTripsWithEachKind) {
    ScopedTimeZone zone("ABC3:30"); // UTC-03:30
    struct Case {
        DateTime time;
        const char* text;
    };
    // The suffix carries the kind: Z for UTC, an offset for local, nothing for unspecified. A tick
    // is 100 ns, so 1234500 ticks are .12345 s, and trailing zeros of the fraction are dropped.
    const Case cases[] = {
        {DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc), "2024-03-05T07:08:09Z"},
        {DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc).AddTicks(1234500), "2024-03-05T07:08:09.12345Z"},
        {DateTime(2024, 3, 5, 7, 8, 9), "2024-03-05T07:08:09"},
        {DateTime(2024, 3, 5, 7, 8, 9, 100, DateTimeKind::Unspecified), "2024-03-05T07:08:09.1"},
        {DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Local).AddTicks(1), "2024-03-05T07:08:09.0000001-03:30"},
        {DateTime(1, 1, 1, DateTimeKind::Utc), "0001-01-01T00:00:00Z"},
        {DateTime::MaxValue().SpecifyKind(DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.time.ToIsoString(), c.text);
        DateTime back;
        ASSERT_TRUE(DateTime::TryParseIso(c.text, back)) << c.text;
        EXPECT_EQ(back, c.time) << c.text;
        EXPECT_EQ(back.Kind(), c.time.Kind()) << c.text;
    }
}

TEST(DateTime, IsoOffsetsBecomeLocalTimeAndBrokenTextsFail) {
    ScopedTimeZone zone("XST-5:30");
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseIso("2024-06-01T12:00:00+02:00", t));
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);
    EXPECT_EQ(t, DateTime(2024, 6, 1, 15, 30, 0)); // 10:00 UTC seen from UTC+05:30
    // The offset may also lack its colon or its minutes: 12:00-0100 is 13:00 UTC, so 18:30 here,
    // and 12:00+01 is 11:00 UTC, so 16:30.
    ASSERT_TRUE(DateTime::TryParseIso("2024-06-01T12:00:00-0100", t));
    EXPECT_EQ(t, DateTime(2024, 6, 1, 18, 30, 0));
    ASSERT_TRUE(DateTime::TryParseIso("2024-06-01T12:00:00+01", t));
    EXPECT_EQ(t, DateTime(2024, 6, 1, 16, 30, 0));

    // Each text breaks one rule, among them a missing time, a space for the T, 29 February in a
    // common year, hour 24, an empty fraction, more than seven fraction digits and trailing
    // characters.
    const char* broken[] = {"2024-06-01",
                            "2024-06-01 12:00:00",
                            "2024-13-01T00:00:00",
                            "2023-02-29T00:00:00",
                            "0000-01-01T00:00:00",
                            "2024-06-01T24:00:00",
                            "2024-06-01T12:00:00.",
                            "2024-06-01T12:00:00.12345678",
                            "2024-06-01T12:00:00ZZ",
                            "2024-06-01T12:00:00+25:00",
                            "2024-06-01T12:00:00+01:",
                            "2024-6-01T12:00:00",
                            "2024-06-01T12:00:00 "};
    for (const char* text : broken) {
        DateTime untouched(7);
        EXPECT_FALSE(DateTime::TryParseIso(text, untouched)) << text;
        EXPECT_EQ(untouched.Ticks(), 7) << text;
    }
}
