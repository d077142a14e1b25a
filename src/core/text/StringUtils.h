#pragma once
// The text forms the whole game shows or sends: shortened big numbers and floored decimals
// (always in "en-CA", whatever the device's language), snake-case names for ad placements and
// analytics, case changes and strike-through text, plus the number and composite formatting
// those texts are made with. Texts are UTF-8.

#include <array>
#include <string>
#include <string_view>

#include "core/text/NumberCulture.h"
#include "core/text/StringCaseType.h"

namespace qv {

class StringUtils {
public:
    // Indexed by the number of thousands groups.
    static constexpr std::array<std::string_view, 5> Suffixes{"", "K", "M", "B", "T"};
    // From 10^15 up: two of these letters, "aa", "ab", ... "zz".
    static constexpr std::array<std::string_view, 26> SuffixesExtend{
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    static constexpr std::string_view SnakeCaseSeparator = "_";
    // The word pattern ToSnakeCase follows, as a regular expression. The character after the
    // '|' in the look-ahead is the backspace control character (U+0008), not a word boundary.
    static constexpr std::string_view SnakeCasePattern =
        "[A-Z]{2,}(?=[A-Z][a-z]+[0-9]*|\b)|[A-Z]?[a-z]+[0-9]*|[A-Z]|[0-9]+";
    // U+0336, combining long stroke overlay, in UTF-8.
    static constexpr std::string_view StrikeThroughEnding = "\xCC\xB6";

    // What big-number and decimal texts are written in, whatever the device's language.
    static const NumberCulture& EnglishCulture() { return NumberCulture::English(); }

    // Below 1,000: `amountNumbers` decimals kept (after truncating toward zero when shouldUseInt).
    // From 1,000 up: `amountNumbers` significant digits, floored, and a suffix (K, M, B, T, aa..zz).
    // NaN and infinities are written as their symbols.
    static std::string BigNumberToString(double target, int amountNumbers, bool shouldUseInt = true);
    static std::string BigNumberToString(float target, int amountNumbers);
    // The suffix of a number with this many thousands groups: "" for none, "K" to "T", then "aa" to
    // "zz" (which stays for anything larger, though no double gets past "dt").
    static std::string BigNumberSuffix(int groups);
    // Passes through single precision first, so integers above 2^24 lose their low digits.
    static std::string BigNumberToString(int target, int amountNumbers);

    // The value floored to `amountNumbers` decimals (a negative count leaves a double unchanged and
    // floors a float to tens, hundreds, ...), written in "en-CA": the shortest text without digit
    // grouping when `format` is empty, else through FormatNumber.
    static std::string FloatingToString(double target, int amountNumbers, std::string_view format = {});
    static std::string FloatingToString(float target, int amountNumbers, std::string_view format = {});

    // "FinishWinScreen" -> "finish_win_screen", "NoADS" -> "no_a_d_s". Placement names reaching the
    // ad network and analytics are made with this, so its output must not drift.
    static std::string ToSnakeCase(std::string_view str);
    // Culture-invariant case change of Latin, Greek and Cyrillic letters; None gives str itself.
    static std::string ToCase(std::string_view str, StringCaseType caseType);
    // Every character followed by U+0336.
    static std::string StrikeThrough(std::string_view s);

    // Shortest text that reads back as the same value; scientific ("1E+15") from 10^15 up
    // (10^7 for floats) and below 10^-4. Negative zero is written "0".
    static std::string ToGeneralString(double value, const NumberCulture& culture = NumberCulture::English());
    static std::string ToGeneralString(float value, const NumberCulture& culture = NumberCulture::English());
    // A numeric format: empty or "G" (general), "D<n>", "F<n>", "N<n>", or a custom pattern of
    // '0', '#', '.', ',', '%', quoted literals, '\' escapes and up to three ';' sections.
    // Halves round away from zero. An unsupported standard format is logged and gives the general text.
    static std::string FormatNumber(double value, std::string_view format,
                                    const NumberCulture& culture = NumberCulture::English());
    // A composite format with one argument: "{0}", "{0,-5}", "{{" and "}}". A malformed item or an
    // index other than 0 is logged and copied as it stands.
    static std::string FormatComposite(std::string_view format, std::string_view argument);
};

} // namespace qv
