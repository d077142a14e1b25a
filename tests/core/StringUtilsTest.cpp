/*
 * Feeds fixed tables, exhaustive loops and seeded random texts to the static StringUtils functions
 * and checks the text they return, so a changed digit, sign or suffix fails. Many tests are a
 * table of inputs and expected texts walked by one loop, with the input streamed into the failure
 * message. Numbers are expected in English form, with a point and grouping commas, unless the
 * caller passes another culture. Two tests change state that later tests share, the C locale and
 * the current NumberCulture, and put it back before they end. Tests of rejected formats open a
 * LogCapture first and count the errors.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <regex>
#include <string>

#include "core/text/StringUtils.h"
#include "platform/engine/basics/Log.h"

using qv::NumberCulture;
using qv::StringCaseType;
using qv::StringUtils;

namespace {

// For values of 1000 and up amountNumbers is the total number of digits kept. Below 1000 with
// shouldUseInt off it counts decimals instead: 999.99 with 1 gives 999.9.
struct BigCase {
    double value;
    int amountNumbers;
    bool shouldUseInt;
    const char* text;
};

TEST(StringUtils, BigNumbersShortenWithSuffixesAndFloorToSignificantDigits) {
    // Below 1000 the whole-number mode cuts toward zero, so -5.5 gives -5 and -0.5 gives 0 without
    // a sign. From 1000 up the shortened value is floored toward minus infinity: -12345 is
    // -12.345K, and three digits make it -12.4K. When the integer part alone has more digits than
    // asked for, nothing is cut, so 123456 with 2 stays 123.456K. A count of zero or less gives
    // 1234 the same text as a count of 3.
    const BigCase cases[] = {
        {0, 3, true, "0"},           {999.99, 3, true, "999"},
        {-5.5, 3, true, "-5"},       {-0.5, 3, true, "0"},
        {999.99, 1, false, "999.9"}, {0.125, 2, false, "0.12"},
        {1000, 3, true, "1K"},       {1234, 3, true, "1.23K"},
        {12345, 3, true, "12.3K"},   {123456, 3, true, "123K"},
        {999999, 3, true, "999K"},   {1999999, 3, true, "1.99M"},
        {2.5e9, 3, true, "2.5B"},    {7.1e12, 3, true, "7.1T"},
        {1e15, 3, true, "1aa"},      {3.2e16, 3, true, "32aa"},
        {1e18, 3, true, "1ab"},      {1e90, 3, true, "1az"},
        {4.56e92, 3, true, "456az"}, {1e93, 3, true, "1ba"},
        {-12345, 3, true, "-12.4K"}, {123456, 2, true, "123.456K"},
        {12345, 2, true, "12K"},     {1234, 0, true, "1.23K"},
        {1234, -4, true, "1.23K"},   {999.9999999999999, 3, true, "999"},
    };
    for (const BigCase& c : cases) {
        EXPECT_EQ(StringUtils::BigNumberToString(c.value, c.amountNumbers, c.shouldUseInt), c.text)
            << c.value << " with " << c.amountNumbers << " numbers";
    }
}

// Every three-digit value of every group, shown exactly as written: the digits are decided in
// decimal, so 1,130 never becomes "1.12K" through a binary quotient of 1.12999...
TEST(StringUtils, BigNumbersShowEveryThreeDigitValueExactly) {
    int wrong = 0;
    // The mantissa supplies the three digits, integerDigits places the point and group picks K, M
    // or B. Mantissa 113 with one integer digit in group 1 is 113 * 10 = 1130, expected as 1.13K.
    for (int group = 1; group <= 3; ++group)
        for (int integerDigits = 1; integerDigits <= 3; ++integerDigits)
            for (int mantissa = 100; mantissa <= 999; ++mantissa) {
                std::string expected = std::to_string(mantissa);
                // The point goes in before zeros are stripped, which protects zeros of the integer
                // part. Mantissa 120 with three integer digits becomes "120." and loses only the
                // point; with one integer digit it becomes "1.20" and then "1.2".
                expected.insert(static_cast<std::size_t>(integerDigits), ".");
                while (expected.back() == '0') expected.pop_back();
                if (expected.back() == '.') expected.pop_back();
                expected += std::string(1, "KMB"[group - 1]);
                // The exponent runs from 1 to 9 and is never negative, so the value is a whole
                // number and brings no fraction of its own into the comparison.
                const double value = mantissa * std::pow(10.0, 3 * group + integerDigits - 3);
                // Three digits hold these values completely, so flooring has nothing to remove and
                // the negative text is the positive one with a minus in front.
                for (double sign : {1.0, -1.0}) {
                    const std::string text = StringUtils::BigNumberToString(sign * value, 3, true);
                    const std::string want = (sign < 0 ? "-" : "") + expected;
                    // Every mismatch raises the counter, but only the first five are printed; a
                    // broken rule could otherwise flood the log with thousands of lines. The final
                    // check on the counter still fails for the rest.
                    if (text != want && ++wrong <= 5) ADD_FAILURE() << sign * value << " gave " << text << ", not " << want;
                }
            }
    EXPECT_EQ(wrong, 0);
}

TEST(StringUtils, NegativeBigNumbersFloorIntoTheNextGroup) {
    // -999.999K floored to three digits is -1000K, which has to carry into the next suffix and
    // read -1M.
    EXPECT_EQ(StringUtils::BigNumberToString(-999999.0, 3, true), "-1M");
    EXPECT_EQ(StringUtils::BigNumberToString(-999999999.0, 3, true), "-1B");
    // Two digits are fewer than the three of the integer part, so the fraction stays whole instead
    // of the value dropping to -1M.
    EXPECT_EQ(StringUtils::BigNumberToString(-999500.0, 2, true), "-999.5K") << "unfloored below the digits";
    // -1000.5 is -1.0005K, and the floor goes down to -1.01K, away from zero.
    EXPECT_EQ(StringUtils::BigNumberToString(-1000.5, 3, true), "-1.01K");
    EXPECT_EQ(StringUtils::BigNumberToString(2300000.0, 3, true), "2.3M");
    EXPECT_EQ(StringUtils::BigNumberToString(1130, 3), "1.13K");
}

TEST(StringUtils, BigNumbersNeverRunOutOfSuffixesAndSurviveNonFiniteValues) {
    const double maxDouble = std::numeric_limits<double>::max();
    const std::string largest = StringUtils::BigNumberToString(maxDouble, 3, true);
    // The largest double is about 1.8e308. That is 102 groups of three zeros, whose suffix is
    // "dt", so no double reaches the end of the suffix list.
    EXPECT_EQ(largest.substr(largest.size() - 2), "dt") << largest;
    EXPECT_EQ(StringUtils::BigNumberToString(-maxDouble, 3, true).substr(0, 1), "-");
    EXPECT_EQ(StringUtils::BigNumberToString(std::nan(""), 3, true), "NaN");
    EXPECT_EQ(StringUtils::BigNumberToString(std::numeric_limits<double>::infinity(), 3, true), "\u221E");
    EXPECT_EQ(StringUtils::BigNumberToString(-std::numeric_limits<double>::infinity(), 3, true), "-\u221E");
    // The smallest positive double must not upset the search for its group; it reads as a plain
    // zero.
    EXPECT_EQ(StringUtils::BigNumberToString(std::numeric_limits<double>::denorm_min(), 3, true), "0");
}

TEST(StringUtils, SuffixesRunFromKToZz) {
    // Groups 1 to 4 have the letters K, M, B and T, and from 5 on two letters count in base 26.
    // Group 102 is 97 past "aa", and 97 = 3 * 26 + 19 gives "d" and "t". Group 680 is the last
    // pair, "zz", and larger counts stay there; zero and negative counts have no suffix.
    const std::pair<int, const char*> cases[] = {
        {-1, ""},   {0, ""},     {1, "K"},    {4, "T"},    {5, "aa"},       {30, "az"},
        {31, "ba"}, {102, "dt"}, {680, "zz"}, {681, "zz"}, {INT_MAX, "zz"},
    };
    for (const auto& [groups, suffix] : cases)
        EXPECT_EQ(StringUtils::BigNumberSuffix(groups), suffix) << groups;
}

TEST(StringUtils, FloatAndIntBigNumbersPassThroughSinglePrecision) {
    EXPECT_EQ(StringUtils::BigNumberToString(123456789, 3), "123M");
    // 16777217 is the first positive integer a float cannot hold. It becomes 16777216, which
    // leaves the three leading digits as they are.
    EXPECT_EQ(StringUtils::BigNumberToString(16777217, 3), "16.7M");
    EXPECT_EQ(StringUtils::BigNumberToString(-12345, 3), "-12.4K");
    EXPECT_EQ(StringUtils::BigNumberToString(0, 3), "0");
    EXPECT_EQ(StringUtils::BigNumberToString(1234.5f, 3), "1.23K");
    EXPECT_EQ(StringUtils::BigNumberToString(7.9f, 3), "7");
}

TEST(StringUtils, FloatingTextsFloorTowardMinusInfinity) {
    EXPECT_EQ(StringUtils::FloatingToString(12.75, 1), "12.7");
    // Floor, not truncation: -12.75 goes down to -12.8, where cutting the digits would give -12.7.
    EXPECT_EQ(StringUtils::FloatingToString(-12.75, 1), "-12.8");
    EXPECT_EQ(StringUtils::FloatingToString(1.5, 3), "1.5");
    EXPECT_EQ(StringUtils::FloatingToString(7.0, 2), "7");
    EXPECT_EQ(StringUtils::FloatingToString(12.75f, 1), "12.7");
    EXPECT_EQ(StringUtils::FloatingToString(-12.75f, 1), "-12.8");
    EXPECT_EQ(StringUtils::FloatingToString(1.5f, 3), "1.5");
    // A negative count leaves a double alone but floors a float to tens.
    EXPECT_EQ(StringUtils::FloatingToString(1234.5, -1), "1234.5");
    // A count of -1 scales by a tenth, so 123.45 floors to 123 and comes back as 1230.
    EXPECT_EQ(StringUtils::FloatingToString(1234.5f, -1), "1230");
    // Counts past the floating range must not turn the value into NaN.
    EXPECT_EQ(StringUtils::FloatingToString(0.0, 400), "0");
    EXPECT_EQ(StringUtils::FloatingToString(2.5, 400), "2.5");
    // Ten to the power 60 is beyond the float range and ten to the power -60 vanishes in it, so
    // scaling by either would ruin the value. In both directions the number is kept unfloored.
    EXPECT_EQ(StringUtils::FloatingToString(2.5f, 60), "2.5");
    EXPECT_EQ(StringUtils::FloatingToString(2.5f, -60), "2.5");
    // The floor comes before the format. 1234.567 is cut to 1234.56 first, so N2 has no third
    // decimal left to round up to 1,234.57.
    EXPECT_EQ(StringUtils::FloatingToString(1234.567, 2, "N2"), "1,234.56");
    EXPECT_EQ(StringUtils::FloatingToString(3.0, 2, "0.00"), "3.00");
}

TEST(StringUtils, NumberTextsIgnoreTheMachineLocale) {
    // A comma-decimal C locale must not leak into any text.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // setlocale may reuse the buffer it returned, so the name is copied before the next call
    // changes the locale.
    const std::string saved = previous ? previous : "C";
    // French is tried only if German is not installed. If both fail, the locale stays as it was
    // and the checks still run.
    const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(StringUtils::BigNumberToString(1234.0, 3, true), "1.23K");
    EXPECT_EQ(StringUtils::FloatingToString(1.5, 3), "1.5");
    EXPECT_EQ(StringUtils::FormatNumber(1234.5, "N1"), "1,234.5");
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restore and
    // later tests keep their locale.
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checked under the C locale only";
}

TEST(StringUtils, GeneralTextIsShortestRoundTripAndScientificAtTheEnds) {
    // For doubles the switch to an exponent comes at 1e15: the fifteen digits of 123456789012345
    // are still written out. Small values stay plain at 0.0001 and turn scientific by 1.5e-5.
    // Negative zero loses its sign.
    const std::pair<double, const char*> doubles[] = {
        {0.1, "0.1"},       {1.0 / 3.0, "0.3333333333333333"},
        {100, "100"},       {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},    {1.5e-5, "1.5E-05"},
        {0.0001, "0.0001"}, {-0.0, "0"},
        {-2.25, "-2.25"},
    };
    for (const auto& [value, text] : doubles)
        EXPECT_EQ(StringUtils::ToGeneralString(value), text) << value;
    // The float overload finds the shortest digits that identify a float. Widened to double first,
    // 0.1f would read 0.10000000149011612. Floats also turn to an exponent earlier, at 1e7.
    EXPECT_EQ(StringUtils::ToGeneralString(0.1f), "0.1");
    EXPECT_EQ(StringUtils::ToGeneralString(1234567.0f), "1234567");
    EXPECT_EQ(StringUtils::ToGeneralString(1e7f), "1E+07");
}

TEST(StringUtils, NumberFormats) {
    // Halves round away from zero here, so 2.5 gives 3 and -2.5 gives -3, unlike the floor used by
    // the shortened texts. 1.005 still gives 1.00 because the stored double lies just below it.
    // Each trailing comma divides by a thousand, a percent sign multiplies by a hundred, and a
    // second section after a semicolon replaces the minus sign. A result that rounds to zero drops
    // its minus, as -0.2 does.
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {5, "00", "05"},
        {123, "00", "123"},
        {0, "00", "00"},
        {5, "0", "5"},
        {0, "#", ""},
        {0.5, "#.##", ".5"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.2, "0", "0"},
        {0.125, "0.00", "0.13"},
        {1234567, "#,##0", "1,234,567"},
        {1234567, "0,,", "1"},
        {0.256, "0%", "26%"},
        {1234, "00-00", "12-34"},
        {12, "0 'h'", "12 h"},
        {12, "0 \\#", "12 #"},
        {-3, "0;(0)", "(3)"},
        {0, "0;(0);zero", "zero"},
        {7, "D3", "007"},
        {-7, "D", "-7"},
        {1.5, "F", "1.50"},
        {1.005, "F2", "1.00"},
        {1234.5, "N0", "1,235"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::FormatNumber(c.value, c.format), c.text) << c.format;
}

TEST(StringUtils, NumberFormatsAtTheEndsOfTheRange) {
    const std::string largest = StringUtils::FormatNumber(std::numeric_limits<double>::max(), "0");
    // The largest double has 309 integer digits, and the format has to write them all without an
    // exponent.
    EXPECT_EQ(largest.size(), 309u);
    EXPECT_EQ(largest.substr(0, 6), "179769");
    const std::string manyDecimals = StringUtils::FormatNumber(1.5, "0." + std::string(500, '0'));
    EXPECT_EQ(manyDecimals.substr(0, 4), "1.50");
    // The two extra characters are the leading digit and the point, followed by at most 340
    // decimals however many the format asks for.
    EXPECT_EQ(manyDecimals.size(), 2u + 340u) << "decimals are capped";
    EXPECT_EQ(StringUtils::FormatNumber(1e-300, "F999999999").size(), 2u + 340u);
    EXPECT_EQ(StringUtils::FormatNumber(std::numeric_limits<double>::infinity(), "#,##0"), "\u221E");
}

TEST(StringUtils, UnsupportedNumberFormatIsLoggedAndGivesTheGeneralText) {
    engine::LogCapture log;
    // D takes whole numbers only, so 1.5 falls back to the general text.
    EXPECT_EQ(StringUtils::FormatNumber(1.5, "D2"), "1.5");
    EXPECT_EQ(StringUtils::FormatNumber(1.5, "X"), "1.5");
    EXPECT_EQ(StringUtils::FormatNumber(2.5, "X"), "2.5");
    // The two errors come from D2 and the first X. The second X has another value and is still
    // silent, so a report is remembered by format and not by number.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "number format"), 2)
        << "a repeat of the same format is not reported again";
    EXPECT_EQ(StringUtils::FormatNumber(std::nan(""), "00"), "NaN");
}

TEST(StringUtils, CompositeFormats) {
    EXPECT_EQ(StringUtils::FormatComposite("{0}", "5"), "5");
    EXPECT_EQ(StringUtils::FormatComposite("Level {0}", "5"), "Level 5");
    // A positive width pads on the left and a negative one on the right.
    EXPECT_EQ(StringUtils::FormatComposite("[{0,3}|{0,-3}]", "5"), "[  5|5  ]");
    EXPECT_EQ(StringUtils::FormatComposite("{{{0}}}", "x"), "{x}");
    EXPECT_EQ(StringUtils::FormatComposite("", "x"), "");
    // Opened after the valid formats, so the count of three below belongs to the three malformed
    // ones. Each of those keeps its broken part as written, while a valid {0} beside it is still
    // filled in.
    engine::LogCapture log;
    EXPECT_EQ(StringUtils::FormatComposite("{1} and {0}", "x"), "{1} and x");
    EXPECT_EQ(StringUtils::FormatComposite("open {0", "x"), "open {0");
    EXPECT_EQ(StringUtils::FormatComposite("a}b", "x"), "a}b");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST(StringUtils, SnakeCaseAsPlacementsNeedIt) {
    // "UI" in front of a word stays together, while other runs of capitals split letter by letter,
    // as in NoADS. A digit stays with lower-case letters before it but stands apart after a
    // capital. Characters outside the pattern are dropped, and if that happens at the start the
    // result begins with an underscore, as " Leading" shows.
    const std::pair<const char*, const char*> cases[] = {
        {"FinishWinScreen", "finish_win_screen"},
        {"ReviveScreen", "revive_screen"},
        {"UiBlocker", "ui_blocker"},
        {"UIBlocker", "ui_blocker"},
        {"IdlePopUp", "idle_pop_up"},
        {"Level2Start", "level2_start"},
        {"42Player", "42_player"},
        {"NoADS", "no_a_d_s"},
        {"ABC1", "a_b_c_1"},
        {"ABc", "a_bc"},
        {"my value", "my_value"},
        {"x_y", "x_y"},
        {" Leading", "_leading"},
        {"\xC3\x9C"
         "ber",
         "_ber"},
        {"", ""},
        {"ChestPopupCommon", "chest_popup_common"},
        {"OfflineRewardPopup", "offline_reward_popup"},
        {"FinishLoseScreen", "finish_lose_screen"},
        {"ElectroLockScreen", "electro_lock_screen"},
        {"FingerprintLockScreen", "fingerprint_lock_screen"},
        {"SimpleLockScreen", "simple_lock_screen"},
        {"AB\bC", "ab_c"},
    };
    for (const auto& [name, snake] : cases)
        EXPECT_EQ(StringUtils::ToSnakeCase(name), snake) << name;
}

// The hand-written matcher must agree with the pattern it documents, run by a backtracking regex.
TEST(StringUtils, SnakeCaseAgreesWithItsPatternOnRandomTexts) {
    const std::regex pattern(std::string(StringUtils::SnakeCasePattern));
    const std::string alphabet = "ABCabc019 _\b\xC3\x9C";
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const int length = static_cast<int>(rng() % 12);
        // Bytes are picked one at a time, so the two halves of the UTF-8 letter can also appear
        // alone or in the wrong order.
        for (int i = 0; i < length; ++i)
            text += alphabet[rng() % alphabet.size()];
        std::string expected;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
             ++it) {
            // The underscore depends on where the match starts, not on whether it is the first.
            // Skipped characters at the front therefore leave a leading underscore, the same rule
            // the table above expects.
            if (it->position() != 0) expected += "_";
            for (char c : it->str())
                expected += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        }
        ASSERT_EQ(StringUtils::ToSnakeCase(text), expected) << '"' << text << '"';
    }
}

TEST(StringUtils, CaseChangesAreCultureInvariant) {
    EXPECT_EQ(StringUtils::ToCase("Hours", StringCaseType::Upper), "HOURS");
    EXPECT_EQ(StringUtils::ToCase("Hours", StringCaseType::Lower), "hours");
    EXPECT_EQ(StringUtils::ToCase("Hours", StringCaseType::None), "Hours");
    // A value outside the enum must leave the text as it is.
    EXPECT_EQ(StringUtils::ToCase("Hours", static_cast<StringCaseType>(9)), "Hours");
    // Dotless/dotted i stay as the invariant culture has them, not as a Turkish locale would.
    EXPECT_EQ(StringUtils::ToCase("iI", StringCaseType::Upper), "II");
    // The literals are split because a hex escape takes in every hex digit after it, and the "b"
    // and "e" of "ber" would become part of the byte. The Greek final sigma has to become the
    // ordinary capital sigma.
    EXPECT_EQ(StringUtils::ToCase("\xC3\xBC"
                                  "ber \xD1\x87\xD0\xB0\xD1\x81 \xCE\xBB\xCF\x82",
                                  StringCaseType::Upper),
              "\xC3\x9C"
              "BER \xD0\xA7\xD0\x90\xD0\xA1 \xCE\x9B\xCE\xA3");
    EXPECT_EQ(StringUtils::ToCase("\xC3\x9C"
                                  "BER \xD0\xA7\xD0\x90\xD0\xA1 \xC5\x81",
                                  StringCaseType::Lower),
              "\xC3\xBC"
              "ber \xD1\x87\xD0\xB0\xD1\x81 \xC5\x82");
    // A broken byte passes through unchanged instead of being lost.
    EXPECT_EQ(StringUtils::ToCase("a\xFFz", StringCaseType::Upper), "A\xFFZ");
}

TEST(StringUtils, StrikeThroughMarksEveryCharacter) {
    EXPECT_EQ(StringUtils::StrikeThrough(""), "");
    // The bytes CC B6 are the combining stroke U+0336, which is drawn over the character before it
    // and therefore follows each one.
    EXPECT_EQ(StringUtils::StrikeThrough("ab"), "a\xCC\xB6"
                                                "b\xCC\xB6");
    // A character outside the basic plane keeps its bytes together, with one stroke after it.
    EXPECT_EQ(StringUtils::StrikeThrough("\xF0\x9F\x92\xB0"), "\xF0\x9F\x92\xB0\xCC\xB6");
    EXPECT_EQ(StringUtils::StrikeThrough("\xC3\xA9"), "\xC3\xA9\xCC\xB6");
}

TEST(StringUtils, CurrentCultureHookChangesOnlyTextsThatAskForIt) {
    NumberCulture french;
    french.DecimalSeparator = ",";
    french.GroupSeparator = " ";
    // The current culture is a static setting. FormatNumber uses it here only because it is passed
    // in, and BigNumberToString keeps its point.
    NumberCulture::SetCurrent(french);
    EXPECT_EQ(StringUtils::FormatNumber(1234.5, "N1", NumberCulture::Current()), "1 234,5");
    EXPECT_EQ(StringUtils::BigNumberToString(1234.0, 3, true), "1.23K");
    // Put back so that later tests find the English separators.
    NumberCulture::SetCurrent(NumberCulture::English());
}

} // namespace
