/*
 * Checks the conversions between numbers and text that saving relies on, in both directions, plus
 * the rounding of doubles to integers and floats. Formatting picks the shorter of two precisions
 * that reads back as the same number, and WithDecimalPoint then marks whole numbers as
 * floating-point. Parsing accepts a fixed grammar and reports failure through its return value.
 * The last test switches the process to a locale with a decimal comma to show that neither
 * direction depends on it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "support/CommaLocale.h"
#include <cmath>
#include <limits>

#include "save/format/SaveNumberText.h"

using qv::SaveNumberText;

TEST(SaveNumberText, FloatUsesSevenDigitsWhenTheyRoundTripElseNine) {
    struct Case {
        float value;
        const char* text;
    };
    // Fixed notation lasts until the exponent reaches the digit count in use: 1E+07 has exponent 7
    // with seven digits, while 123456792 has exponent 8 but needs nine, so it stays fixed. At the
    // small end 0.0001 is still fixed and 1E-05 is not.
    const Case cases[] = {
        {0.5f, "0.5"},
        {3.0f, "3"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {1234567.0f, "1234567"},
        {std::nextafter(1.0f, 2.0f), "1.00000012"}, // 7 digits read back as 1
        {16777216.0f, "16777216"},                  // 1.677722E+07 is another float
        {123456792.0f, "123456792"},                // nine digits, still fixed notation
        {1e7f, "1E+07"},                            // exponent reaches the digit count
        {1e20f, "1E+20"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {3.4028235e38f, "3.40282347E+38"}, // 3.402823E+38 reads back smaller
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveNumberText::FormatFloat(c.value), c.text) << c.text;
}

TEST(SaveNumberText, DoubleUsesFifteenDigitsWhenTheyRoundTripElseSeventeen) {
    struct Case {
        double value;
        const char* text;
    };
    // With fifteen digits 0.1 + 0.2 would be written as 0.3, which is a different double, so it
    // takes seventeen. 1E+15 manages with fifteen, and its exponent reaches that count.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.33333333333333331"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1234567890123456"}, // 17 digits: fixed up to E+16
        {12345678901234567890.0, "1.2345678901234567E+19"},
        {1e-300, "1E-300"},
        {0.00012345, "0.00012345"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveNumberText::FormatDouble(c.value), c.text) << c.text;
    EXPECT_EQ(SaveNumberText::FormatDouble(NAN), "NaN");
    EXPECT_EQ(SaveNumberText::FormatDouble(-INFINITY), "-Infinity");
}

TEST(SaveNumberText, DecimalPointIsAddedOnlyToPlainWholeNumbers) {
    // Only a text of digits with an optional minus is extended; a point, an exponent or a word
    // already keeps it from being read as an integer.
    EXPECT_EQ(SaveNumberText::WithDecimalPoint("3"), "3.0");
    EXPECT_EQ(SaveNumberText::WithDecimalPoint("-0"), "-0.0");
    EXPECT_EQ(SaveNumberText::WithDecimalPoint("0.5"), "0.5");
    EXPECT_EQ(SaveNumberText::WithDecimalPoint("1E+20"), "1E+20");
    EXPECT_EQ(SaveNumberText::WithDecimalPoint("Infinity"), "Infinity");
}

TEST(SaveNumberText, ParsingTextsIsLenientOnlyWhereItShouldBe) {
    std::int64_t i = 0;
    EXPECT_TRUE(SaveNumberText::TryParseInteger(" -42 ", i));
    EXPECT_EQ(i, -42);
    EXPECT_TRUE(SaveNumberText::TryParseInteger("-9223372036854775808", i));
    EXPECT_EQ(i, INT64_MIN);
    // Blanks are allowed around the number but not inside it, and whole values written as 1.0 or
    // 1e3 are still refused.
    for (const char* bad : {"", "-", "9223372036854775808", "1.0", "1e3", "0x10", "12a", "- 1"})
        EXPECT_FALSE(SaveNumberText::TryParseInteger(bad, i)) << bad;

    std::uint64_t u = 0;
    EXPECT_TRUE(SaveNumberText::TryParseUnsigned("18446744073709551615", u));
    EXPECT_EQ(u, UINT64_MAX);
    EXPECT_FALSE(SaveNumberText::TryParseUnsigned("-1", u));

    double d = 0;
    struct Case {
        const char* text;
        double value;
    };
    // Too large a number succeeds as an infinity and too small a one as zero, so a caller that
    // needs a finite value has to check for it.
    const Case good[] = {{"0.5", 0.5},
                         {" +3 ", 3.0},
                         {".5", 0.5},
                         {"5.", 5.0},
                         {"1E+20", 1e20},
                         {"-2.5e-3", -0.0025},
                         {"1e400", INFINITY},
                         {"-1e400", -INFINITY},
                         {"1e-400", 0.0},
                         {"Infinity", INFINITY},
                         {"-Infinity", -INFINITY}};
    for (const auto& c : good) {
        ASSERT_TRUE(SaveNumberText::TryParseDouble(c.text, d)) << c.text;
        EXPECT_EQ(d, c.value) << c.text;
    }
    EXPECT_TRUE(SaveNumberText::TryParseDouble("NaN", d));
    // NaN is not equal even to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(d));
    // The C function strtod would take inf, nan and hexadecimal forms; here just the exact words
    // NaN and Infinity count.
    for (const char* bad : {"", ".", "e5", "1e", "inf", "nan", "1,5", "0x1p3", "1.2.3"})
        EXPECT_FALSE(SaveNumberText::TryParseDouble(bad, d)) << bad;
}

TEST(SaveNumberText, RoundingToIntegersAndFloatsStaysDefined) {
    std::int64_t i = 0;
    struct Case {
        double value;
        std::int64_t rounded;
    };
    // Ties go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2.
    for (const auto& c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{2.4999, 2}, Case{-0.6, -1}}) {
        ASSERT_TRUE(SaveNumberText::TryRoundToInteger(c.value, i)) << c.value;
        EXPECT_EQ(i, c.rounded) << c.value;
    }
    // 9.3e18 is above INT64_MAX, about 9.22e18. Casting such a double, or NaN, to an integer is
    // undefined in C++, so it has to be refused before the cast.
    EXPECT_FALSE(SaveNumberText::TryRoundToInteger(9.3e18, i));
    EXPECT_FALSE(SaveNumberText::TryRoundToInteger(NAN, i));

    EXPECT_EQ(SaveNumberText::ToFloat(0.1), 0.1f);
    EXPECT_EQ(SaveNumberText::ToFloat(1e300), INFINITY);
    EXPECT_EQ(SaveNumberText::ToFloat(-1e300), -INFINITY);
    // Slightly above the largest float, but by less than half a step, so it rounds down to that
    // float and not up to an infinity.
    EXPECT_EQ(SaveNumberText::ToFloat(3.4028235e38 * (1 + 1e-9)), std::numeric_limits<float>::max());
}

TEST(SaveNumberText, TextsIgnoreTheMachineLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* chosen = qvtest::SwitchToCommaLocale();
    if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma can be had on this machine";
    char probe[32];
    // Proves that the comma locale is really in force; without it the checks below would pass
    // while testing nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the machine's C functions now write a decimal comma";
    EXPECT_EQ(SaveNumberText::FormatFloat(0.5f), "0.5");
    EXPECT_EQ(SaveNumberText::FormatDouble(1234.25), "1234.25");
    double d = 0;
    EXPECT_TRUE(SaveNumberText::TryParseDouble("2.5", d));
    EXPECT_EQ(d, 2.5);
    // The comma is refused even while the locale uses it, so a text means the same on every
    // machine.
    EXPECT_FALSE(SaveNumberText::TryParseDouble("2,5", d));
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, previous.c_str());
}
