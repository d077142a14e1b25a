/*
 * Converts numbers to text and back without depending on the locale, using to_chars and
 * from_chars. Formatting takes correctly rounded scientific digits and lays them out again in
 * plain or exponent form; the float and double versions try a short precision first and lengthen
 * it if the value would not survive reading back. Parsing trims blanks, checks the shape of the
 * text and then converts it. The functions share no state, and those with an out parameter set it
 * only on success.
 */
#include "save/format/SaveNumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace qv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Removes blanks at both ends only; a blank inside, as in "- 5", stays and makes the parse fail.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// True when text is digits with at most one point (at least one digit) and an optional exponent.
bool IsPlainDecimal(std::string_view text) {
    std::size_t pos = 0;
    int digits = 0;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos, ++digits;
    }
    // "12." and ".5" pass because the digits on both sides count together; a lone "." does not.
    // The sign is left to the caller.
    if (digits == 0) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (pos == start) return false;
    }
    return pos == text.size();
}

// Decimal exponent of the first non-zero digit of a plain decimal; whether it is above zero decides
// between infinity and zero when a parse runs out of range.
bool MagnitudeIsLarge(std::string_view text) {
    std::int64_t position = 0; // exponent of the first significant digit, before the e-part
    bool found = false;
    std::int64_t integerDigits = 0;
    std::size_t pos = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        if (!found && text[pos] != '0') found = true;
        // Counts from the first non-zero digit, so "00123" gives 3 and position 2, the exponent of
        // its leading digit.
        if (found) ++integerDigits;
    }
    if (found) {
        position = integerDigits - 1;
    } else if (pos < text.size() && text[pos] == '.') {
        std::int64_t zeros = 0;
        for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos) {
            if (text[pos] != '0') {
                found = true;
                break;
            }
            ++zeros;
        }
        // "0.001" has two zeros before its first significant digit, giving position -3.
        position = -zeros - 1;
    }
    // Only zeros were found, so the value is zero whatever the exponent says.
    if (!found) return false;
    const std::size_t e = text.find_first_of("eE");
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t p = e + 1;
        bool negative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
        for (; p < text.size(); ++p) {
            exponent = exponent * 10 + (text[p] - '0');
            // Stopping early also keeps the accumulated exponent from overflowing on a very long
            // run of digits.
            if (exponent > 1'000'000'000) break; // far past any double either way
        }
        if (negative) exponent = -exponent;
    }
    // "1e400" gives 0 + 400 and counts as large; "0.001e-400" gives -3 - 400 and does not. This
    // coarse test is enough because it is asked only after a range error, when the value is far
    // from 1.
    return position + exponent > 0;
}

// Blanks, an optional sign, then only decimal digits that fit 64 bits.
bool ParseSignedMagnitude(std::string_view text, bool& negative, std::uint64_t& magnitude) {
    text = Trim(text);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The empty test must come first, since front() needs a character. A second sign, as in "+-5",
    // is refused here.
    if (text.empty() || !IsDigit(text.front())) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The parse must use up the whole text, so "12a" and "1.5" fail, as does a number beyond 64
    // bits.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The shorter precision when its text reads back as the same value (sign of zero included).
template <class T> std::string FormatRoundTrip(T value, int shorterDigits, int longerDigits) {
    std::string shorter = SaveNumberText::FormatGeneral(value, shorterDigits);
    // NaN, which never equals itself, and the infinities need no read-back test.
    if (!std::isfinite(value)) return shorter;
    T back = 0;
    const auto parsed = std::from_chars(shorter.data(), shorter.data() + shorter.size(), back);
    // The signs are compared separately because -0.0 == 0.0 is true. For 1.0/3 the 15-digit text
    // reads back as a different double, so the 17-digit form is used.
    if (parsed.ec == std::errc() && back == value && std::signbit(back) == std::signbit(value))
        return shorter;
    return SaveNumberText::FormatGeneral(value, longerDigits);
}

} // namespace

std::string SaveNumberText::FormatGeneral(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Keeps the precision between 1 and 17; 17 significant digits are enough to identify any
    // double, and the scientific text then fits the buffer easily.
    if (significantDigits < 1) significantDigits = 1;
    if (significantDigits > 17) significantDigits = 17;

    // Exactly rounded scientific text "-d.ddde-XX" gives the digits and the decimal exponent.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific,
                                      significantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));

    const bool negative = !scientific.empty() && scientific.front() == '-';
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    // Collects the digits without sign or point: 1234.5 yields "12345" followed by zeros, with
    // exponent 3.
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (IsDigit(scientific[i])) digits.push_back(scientific[i]);
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so the plus of "e+03" is skipped by hand.
    std::from_chars(scientific.data() + ePos + 1 + (scientific[ePos + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);
    // One digit must remain so that zero still has its "0". Zeros needed in front of the point are
    // put back below.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text;
    if (negative) text.push_back('-');
    // Plain form covers exponents from -4 up to one below the precision: 0.0001 stays plain,
    // 0.00001 becomes 1E-05, and at 15 digits 1e15 becomes 1E+15.
    if (exponent >= -4 && exponent < significantDigits) {
        if (exponent < 0) {
            text += "0.";
            // For 0.00123 the exponent is -3, so two zeros go between the point and "123".
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else {
            const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                text += digits;
                // 1200 was trimmed to "12" with four integer digits, so two zeros are restored.
                text.append(integerDigits - digits.size(), '0');
            } else {
                text.append(digits, 0, integerDigits);
                text.push_back('.');
                text.append(digits, integerDigits, std::string::npos);
            }
        }
    } else {
        text.push_back(digits[0]);
        if (digits.size() > 1) {
            text.push_back('.');
            text.append(digits, 1, std::string::npos);
        }
        text.push_back('E');
        text.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits, as in 1E-05.
        if (magnitude < 10) text.push_back('0');
        text += std::to_string(magnitude);
    }
    return text;
}

// Nine significant digits are enough for any float to read back unchanged.
std::string SaveNumberText::FormatFloat(float value) {
    return FormatRoundTrip(value, 7, 9);
}

std::string SaveNumberText::FormatDouble(double value) {
    return FormatRoundTrip(value, 15, 17);
}

std::string SaveNumberText::WithDecimalPoint(std::string text) {
    // These words hold none of the characters searched for below and would otherwise gain a ".0".
    if (text == "NaN" || text == "Infinity" || text == "-Infinity") return text;
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

std::string SaveNumberText::FormatInteger(std::int64_t value) {
    // The longest 64-bit values take 20 characters, sign included. to_chars adds no terminator, so
    // the string is built from the end pointer.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string SaveNumberText::FormatUnsigned(std::uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

bool SaveNumberText::TryParseInteger(std::string_view text, std::int64_t& out) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ParseSignedMagnitude(text, negative, magnitude)) return false;
    // The negative range reaches one further: "-9223372036854775808" is accepted, the same digits
    // without the minus are not.
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1u : 0u);
    if (magnitude > limit) return false;
    // Negating in unsigned arithmetic avoids the signed overflow that the smallest value would
    // cause.
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool SaveNumberText::TryParseUnsigned(std::string_view text, std::uint64_t& out) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ParseSignedMagnitude(text, negative, magnitude)) return false;
    // "-0" is still zero and is accepted; "-1" is not.
    if (negative && magnitude != 0) return false;
    out = magnitude;
    return true;
}

bool SaveNumberText::TryParseDouble(std::string_view text, double& out) {
    text = Trim(text);
    // Tested before the sign is removed, so "-NaN" is refused. The words must match in exact case.
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity") {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // Guards from_chars, which would itself accept spellings such as "inf" and "nan".
    if (!IsPlainDecimal(text)) return false;
    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars reports the same error for too large and too small, so "1e400" becomes
        // infinity and "1e-400" zero. The sign is applied afterwards.
        value = MagnitudeIsLarge(text) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

bool SaveNumberText::TryRoundToInteger(double value, std::int64_t& out) {
    if (!std::isfinite(value)) return false;
    double rounded = std::round(value); // half away from zero
    // Turns ties to the even neighbour: 2.5 rounds to 3, which is odd, and goes back to 2; 3.5
    // stays at 4; -2.5 goes from -3 to -2.
    if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(rounded, 2.0) != 0.0)
        rounded -= value < 0 ? -1.0 : 1.0;
    // The lower bound, -2^63, fits and is allowed; 2^63 does not fit, hence the >= on that side.
    // Casting a value outside the range would be undefined.
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) return false;
    out = static_cast<std::int64_t>(rounded);
    return true;
}

float SaveNumberText::ToFloat(double value) {
    constexpr double maxFloat = std::numeric_limits<float>::max();
    // Half an ulp of the largest float: from there on rounding goes to infinity.
    constexpr double overflow = maxFloat + 0x1p103;
    // Finite values beyond the largest float are settled here because casting them is undefined in
    // C++: 3.4028235e38 becomes the largest float, 1e39 infinity. NaN and the infinities go on to
    // the plain cast.
    if (std::isfinite(value) && std::fabs(value) > maxFloat) {
        const float saturated = std::fabs(value) < overflow ? std::numeric_limits<float>::max()
                                                            : std::numeric_limits<float>::infinity();
        return value < 0 ? -saturated : saturated;
    }
    return static_cast<float>(value);
}

} // namespace qv
