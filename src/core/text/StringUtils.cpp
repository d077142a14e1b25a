/*
 * Turns numbers into display text, shortens large ones with suffixes, changes letter case and
 * fills one-argument templates. General text takes its digits from ShortestDigits, while fixed,
 * grouped and custom forms take theirs from FixedDigits. FormatNumber sends an empty format to
 * GeneralText, a letter with an optional digit count to StandardFormat and the rest to
 * CustomFormat, which walks its pattern once to measure it and again to write. BigNumberToString
 * passes values below 1000 to FloatingToString and cuts larger ones from their decimal digits
 * itself.
 */
#include "core/text/StringUtils.h"

#include "platform/engine/basics/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/basics/Log.h"

namespace qv {

namespace {

// ---- UTF-8 -------------------------------------------------------------------------------------

// Reads one code point at `pos` and advances past it. A byte that does not start a valid
// sequence is returned as itself (as a value above 0x10FFFF so it is never case-mapped).
constexpr std::uint32_t InvalidByteMark = 0x80000000u;

// The caller must keep pos below s.size(). The lead byte gives the length and the top bits, and
// each following byte adds six more: C3 A9 starts with 3, then (3 << 6) | 0x29 gives 0xE9.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int length = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return InvalidByteMark | b0;
    }
    // A sequence cut off by the end of the text gives up only its lead byte. The bytes after it
    // are then read one by one, so none is lost.
    if (pos + length > s.size()) {
        ++pos;
        return InvalidByteMark | b0;
    }
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        // The byte that breaks the sequence is not consumed, because it may itself start a valid
        // character.
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return InvalidByteMark | b0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += length;
    return cp;
}

void AppendCodePoint(std::string& out, std::uint32_t cp) {
    // A byte that was not UTF-8 goes back out unchanged.
    if (cp & InvalidByteMark)
        out += static_cast<char>(cp & 0xFF);
    else
        engine::Utf8::Append(out, static_cast<char32_t>(cp));
}

// ---- Invariant case mapping (Latin, Greek, Cyrillic) ----------------------------------------------

// Latin Extended-A alternates upper/lower case in pairs, but the parity flips twice.
bool LatinExtAUpperIsEven(std::uint32_t cp) {
    // Here the capital has the even code, so clearing the lowest bit gives upper case and setting
    // it gives lower case: 0x0101 becomes 0x0100 and back. 0x0138 has no partner and lies in
    // neither range.
    return (cp >= 0x0100 && cp <= 0x0137) || (cp >= 0x014A && cp <= 0x0177);
}
// Here the capital has the odd code, so the partner is reached by adding or subtracting one:
// 0x013A pairs with 0x0139. Clearing the lowest bit would give the wrong letter.
bool LatinExtAUpperIsOdd(std::uint32_t cp) {
    return (cp >= 0x0139 && cp <= 0x0148) || (cp >= 0x0179 && cp <= 0x017E);
}
bool CyrillicPaired(std::uint32_t cp) {
    // Capitals are even in these ranges. Codes 0x04C0 to 0x04CF are left out, so letters there
    // pass through both mappings unchanged.
    return (cp >= 0x0460 && cp <= 0x0481) || (cp >= 0x048A && cp <= 0x04BF) || (cp >= 0x04D0 && cp <= 0x04FF);
}

// Maps one code point to one code point, so letters whose capital form needs two, such as 0x00DF,
// stay as they are. Values carrying InvalidByteMark match no range and are returned untouched.
std::uint32_t ToUpperInvariant(std::uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    if (cp < 0x80) return cp;
    // 0x00F7 is the division sign, which sits among the letters but has no case.
    if (cp >= 0x00E0 && cp <= 0x00FE && cp != 0x00F7) return cp - 32;
    if (cp == 0x00FF) return 0x0178;
    if (LatinExtAUpperIsEven(cp)) return cp & ~1u;
    if (LatinExtAUpperIsOdd(cp)) return (cp % 2 == 0) ? cp - 1 : cp;
    if (cp == 0x0131) return 'I';
    if (cp == 0x017F) return 'S';
    // The final sigma shares its capital with the ordinary sigma. It is handled apart because
    // subtracting 32 would give 0x03A2, which is not a letter.
    if (cp == 0x03C2) return 0x03A3;
    if ((cp >= 0x03B1 && cp <= 0x03C1) || (cp >= 0x03C3 && cp <= 0x03CB)) return cp - 32;
    if (cp == 0x03AC) return 0x0386;
    // The accented Greek vowels do not keep the distance of 32, so each group has its own offset:
    // 0x03AD - 37 is 0x0388, and 0x03CD - 63 is 0x038E.
    if (cp >= 0x03AD && cp <= 0x03AF) return cp - 37;
    if (cp == 0x03CC) return 0x038C;
    if (cp == 0x03CD || cp == 0x03CE) return cp - 63;
    if (cp >= 0x0430 && cp <= 0x044F) return cp - 32;
    if (cp >= 0x0450 && cp <= 0x045F) return cp - 80;
    if (CyrillicPaired(cp)) return cp & ~1u;
    return cp;
}

// Mirrors the upper-case mapping, but not every pair survives a round trip: a final sigma goes up
// to 0x03A3 and comes back down as the ordinary 0x03C3, since the position in the word is not
// looked at.
std::uint32_t ToLowerInvariant(std::uint32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp < 0x80) return cp;
    if (cp >= 0x00C0 && cp <= 0x00DE && cp != 0x00D7) return cp + 32;
    if (cp == 0x0178) return 0x00FF;
    // Has to come before the even-pair test, which would otherwise turn 0x0130 into 0x0131, the
    // dotless letter.
    if (cp == 0x0130) return 'i';
    if (LatinExtAUpperIsEven(cp)) return cp | 1u;
    if (LatinExtAUpperIsOdd(cp)) return (cp % 2 == 1) ? cp + 1 : cp;
    if ((cp >= 0x0391 && cp <= 0x03A1) || (cp >= 0x03A3 && cp <= 0x03AB)) return cp + 32;
    if (cp == 0x0386) return 0x03AC;
    if (cp >= 0x0388 && cp <= 0x038A) return cp + 37;
    if (cp == 0x038C) return 0x03CC;
    if (cp == 0x038E || cp == 0x038F) return cp + 63;
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 32;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 80;
    if (CyrillicPaired(cp)) return cp | 1u;
    return cp;
}

// ---- Snake case ---------------------------------------------------------------------------------

bool IsUpper(std::string_view s, std::size_t i) {
    // An index past the end gives false instead of reading out of range, and the snake-case code
    // relies on this when it looks one or two characters ahead.
    return i < s.size() && s[i] >= 'A' && s[i] <= 'Z';
}
bool IsLower(std::string_view s, std::size_t i) {
    return i < s.size() && s[i] >= 'a' && s[i] <= 'z';
}
bool IsDigit(std::string_view s, std::size_t i) {
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

// Stops at the end of the text without a check of its own, because the predicates are false there.
std::size_t RunOf(std::string_view s, std::size_t i, bool (*pred)(std::string_view, std::size_t)) {
    std::size_t n = 0;
    while (pred(s, i + n))
        ++n;
    return n;
}

// Length of the SnakeCasePattern match at `pos`, or 0. The alternatives are tried in order and
// the first run of capitals backs off one letter at a time, as a backtracking regex would.
std::size_t SnakeWordAt(std::string_view s, std::size_t pos) {
    // "HTTPServer" has five leading capitals. Length 5 fails since 'e' follows, and length 4
    // succeeds because "Se" starts a new word, so the match is "HTTP" and the next call takes
    // "Server".
    const std::size_t capitals = RunOf(s, pos, IsUpper);
    for (std::size_t len = capitals; len >= 2; --len) {
        const std::size_t next = pos + len;
        const bool capitalisedWord = IsUpper(s, next) && IsLower(s, next + 1);
        const bool backspace = next < s.size() && s[next] == '\b';
        if (capitalisedWord || backspace) return len;
    }
    const std::size_t capital = IsUpper(s, pos) && IsLower(s, pos + 1) ? 1 : 0;
    const std::size_t lowers = RunOf(s, pos + capital, IsLower);
    // Digits stay attached to the lower-case letters before them, so "Item12" is one word of
    // length 6, while "A12" splits into "A" and "12".
    if (lowers > 0) return capital + lowers + RunOf(s, pos + capital + lowers, IsDigit);
    // Capitals that lead into no capitalised word are taken one at a time, so "ABC" becomes three
    // words.
    if (capitals > 0) return 1;
    return RunOf(s, pos, IsDigit);
}

// ---- Number digits ------------------------------------------------------------------------------

constexpr int MaxDecimals = 340;

// The integer and fraction digits of a non-negative finite value rounded to `decimals` places,
// halves away from zero. The integer digits have no leading zeros ("0" for a value below 1).
void FixedDigits(double magnitude, int decimals, std::string& integerDigits, std::string& fractionDigits) {
    // Extra digits beyond the rounding place make a double rounding through to_chars harmless.
    decimals = std::clamp(decimals, 0, MaxDecimals);
    // The largest double has 309 integer digits.
    const int precision = decimals + 25;
    // Room for 309 integer digits, the point, the largest precision and a few spare characters, so
    // to_chars cannot run out of space. Raising MaxDecimals or the 25 extra digits means checking
    // this size too.
    std::array<char, 309 + 1 + MaxDecimals + 25 + 8> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, precision);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t dot = text.find('.');
    integerDigits = std::string(text.substr(0, dot));
    std::string fraction = dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
    // Guarantees a digit at index decimals, so the rounding test below stays in range even if no
    // fraction was written.
    fraction.resize(static_cast<std::size_t>(precision), '0');
    // Rounding looks at the stored binary value, not at the number as typed: 0.125 to two places
    // gives 0.13, but 2.675 is stored slightly lower, as 2.67499..., and gives 2.67.
    const bool roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
    fractionDigits = fraction.substr(0, static_cast<std::size_t>(decimals));
    if (roundUp) {
        // Joining both parts lets a carry cross the decimal point. For 9.996 to two places, "999"
        // turns into "000", a '1' is put in front, and "1000" splits into "10" and "00".
        std::string all = integerDigits + fractionDigits;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<std::size_t>(i)] == '9') {
                all[static_cast<std::size_t>(i)] = '0';
            } else {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) all.insert(all.begin(), '1');
        // The split counts from the right, because the carry may have made the integer part one
        // digit longer.
        integerDigits = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
        fractionDigits = all.substr(all.size() - static_cast<std::size_t>(decimals));
    }
    const std::size_t firstNonZero = integerDigits.find_first_not_of('0');
    integerDigits = firstNonZero == std::string::npos ? "0" : integerDigits.substr(firstNonZero);
}

// Empty text counts as zero too, which CustomFormat needs once it has cleared a lone "0" integer
// part.
bool AllZero(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// Expects bare digits without a sign. A separator follows a digit when the number of digits to its
// right is a multiple of the group size: "1234567" with size 3 breaks where 6 and 3 digits remain,
// giving "1,234,567". A size of zero or less turns grouping off, which also keeps the modulo
// valid.
std::string Grouped(const std::string& digits, const NumberCulture& culture) {
    if (culture.GroupSize <= 0) return digits;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const std::size_t fromRight = digits.size() - 1 - i;
        if (fromRight > 0 && fromRight % static_cast<std::size_t>(culture.GroupSize) == 0)
            out += culture.GroupSeparator;
    }
    return out;
}

// Returns null for a finite value. Otherwise the pointer refers into the given culture and is
// valid only as long as that object, so callers copy the text at once. The digit helpers expect
// finite input, so this check comes first.
const std::string* SpecialSymbol(double value, const NumberCulture& culture) {
    if (std::isnan(value)) return &culture.NaNSymbol;
    if (std::isinf(value))
        return value > 0 ? &culture.PositiveInfinitySymbol : &culture.NegativeInfinitySymbol;
    return nullptr;
}

// Shortest round-trip digits ("12345", exponent 4 for 1.2345e4) of a finite non-zero value.
template <typename F> void ShortestDigits(F magnitude, std::string& digits, int& exponent) {
    // Working in the caller's own type matters: 0.1f gives the single digit "1", whereas the same
    // value widened to double would give the long tail of its binary form.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    digits.clear();
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    // The exponent text looks like "+04" or "-05"; atoi accepts the plus sign, which from_chars
    // would reject.
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
}

// The limit selects the notation only and does not round the digits. With 15, a value of
// 123456789012345 is written in full, while 1e15 has 16 integer digits and becomes "1E+15".
template <typename F>
std::string GeneralText(F value, int scientificFromScale, const NumberCulture& culture) {
    if (const std::string* symbol = SpecialSymbol(static_cast<double>(value), culture)) return *symbol;
    // ShortestDigits needs a non-zero value, and this return also writes negative zero without a
    // sign.
    if (value == F(0)) return "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::abs(value), digits, exponent);
    std::string out = value < 0 ? culture.NegativeSign : std::string();
    // The number of digits before the decimal point; zero or less means the value is below 1. For
    // 1234.5 the exponent is 3, so the point goes after the fourth of the digits "12345".
    const int scale = exponent + 1;
    // Small values stay plain down to three zeros after the point: 0.00012 has scale -3 and is
    // written out, while 0.000012 has scale -4 and becomes "1.2E-05".
    if (scale > scientificFromScale || scale < -3) {
        out += digits[0];
        if (digits.size() > 1) out += culture.DecimalSeparator + digits.substr(1);
        out += 'E';
        out += exponent < 0 ? culture.NegativeSign : std::string("+");
        const std::string e = std::to_string(std::abs(exponent));
        out += (e.size() < 2 ? "0" : "") + e;
    } else if (scale <= 0) {
        out += "0" + culture.DecimalSeparator + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    } else if (static_cast<std::size_t>(scale) >= digits.size()) {
        out += digits + std::string(static_cast<std::size_t>(scale) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(scale)) + culture.DecimalSeparator +
               digits.substr(static_cast<std::size_t>(scale));
    }
    return out;
}

// ---- Custom numeric patterns --------------------------------------------------------------------

// Splits a custom pattern into its ';' sections, leaving quoted and escaped text alone.
std::vector<std::string_view> Sections(std::string_view format) {
    // Returns one to three views into the pattern, so callers may read the first without a check,
    // and the pattern must outlive the result. From the third section on, further semicolons are
    // no longer separators and stay in its text.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            // Steps over the escaped character so that an escaped semicolon or quote does not end
            // a section or open a quotation.
            ++i;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// The two zero positions are indexes among the placeholders of their own side, with -1 for none.
// "#,##0.0#" has 4 integer placeholders with the first zero at 3, and 2 decimal placeholders with
// the last zero at 0, with grouping on.
struct PatternShape {
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;
    int decimalPlaceholders = 0;
    int lastDecimalZero = -1;
    bool grouping = false;
    int scalingCommas = 0;
    int percents = 0;
};

// Walks a section's characters, calling `literal(text)` for literal text and `token(c)` for
// the pattern characters 0 # . , %.
template <typename Literal, typename Token>
void WalkSection(std::string_view section, Literal literal, Token token) {
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = section.find(c, i + 1);
            // A quotation that is never closed runs to the end of the section.
            const std::size_t stop = end == std::string_view::npos ? section.size() : end;
            literal(section.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '\\') {
            if (i + 1 < section.size()) literal(section.substr(++i, 1));
        } else if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%') {
            token(c);
        } else {
            // Literals arrive byte by byte, so a multi-byte UTF-8 character comes in several
            // calls. Handlers must append the pieces in order and not treat each one as a
            // character.
            literal(section.substr(i, 1));
        }
    }
}

// Decides what the commas mean, which depends on what follows them. Between integer placeholders a
// comma asks for grouping; after the last one, each comma divides by 1000, so "0,," writes
// 12000000 as "12".
PatternShape ShapeOf(std::string_view section) {
    PatternShape shape;
    bool inDecimals = false;
    int pendingCommas = 0;
    // Called where the run of integer placeholders is interrupted or ends. Commas with no
    // placeholder before them are dropped.
    const auto settleCommas = [&] {
        if (shape.integerPlaceholders > 0) shape.scalingCommas += pendingCommas;
        pendingCommas = 0;
    };
    WalkSection(
        section,
        [&](std::string_view) {
            if (!inDecimals) settleCommas();
        },
        [&](char c) {
            if (c == '%') {
                ++shape.percents;
            } else if (c == '.') {
                if (!inDecimals) settleCommas();
                inDecimals = true;
            } else if (c == ',') {
                if (!inDecimals) ++pendingCommas;
            } else if (inDecimals) {
                if (c == '0') shape.lastDecimalZero = shape.decimalPlaceholders;
                ++shape.decimalPlaceholders;
            } else {
                // Another integer placeholder after the comma shows that it stood inside the
                // number, so it groups and must not be counted for scaling.
                if (pendingCommas > 0 && shape.integerPlaceholders > 0) shape.grouping = true;
                pendingCommas = 0;
                if (c == '0' && shape.firstIntegerZero < 0)
                    shape.firstIntegerZero = shape.integerPlaceholders;
                ++shape.integerPlaceholders;
            }
        });
    if (!inDecimals) settleCommas();
    return shape;
}

// Measures the chosen section first, because the rounding place, the padding and the match of
// digits to placeholders must be known before the first character is written.
std::string CustomFormat(double value, std::string_view format, const NumberCulture& culture) {
    if (const std::string* symbol = SpecialSymbol(value, culture)) return *symbol;
    const std::vector<std::string_view> sections = Sections(format);
    std::string_view section = sections[0];
    bool minus = value < 0;
    // A negative section supplies its own sign, so "0;(0)" writes -5 as "(5)". An empty section
    // falls back to the first one, where the minus sign is added as usual.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        minus = false;
    } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    }
    const PatternShape shape = ShapeOf(section);
    // Scaling happens before rounding: 0.25 with "0%" becomes 25, and 12500 with "0,K" becomes
    // 12.5 and is written "13K".
    double magnitude =
        std::abs(value) * std::pow(100.0, shape.percents) / std::pow(1000.0, shape.scalingCommas);
    // Multiplying a huge value for a percent sign can overflow; the unscaled value is used then,
    // since FixedDigits needs a finite number.
    if (!std::isfinite(magnitude)) magnitude = std::abs(value);

    std::string integerDigits, fractionDigits;
    FixedDigits(magnitude, std::min(shape.decimalPlaceholders, MaxDecimals), integerDigits, fractionDigits);
    // Trailing zeros are dropped only beyond the last '0' placeholder. With "0.0#", 1.5 is rounded
    // to "50" and cut to "5", while 2 keeps one zero and shows "2.0".
    const std::size_t keepFraction = static_cast<std::size_t>(shape.lastDecimalZero + 1);
    while (fractionDigits.size() > keepFraction && fractionDigits.back() == '0')
        fractionDigits.pop_back();
    // A zero integer part is shown only where the pattern asks for it, so "#.##" writes 0.5 as
    // ".5".
    if (integerDigits == "0") integerDigits.clear();
    // Every placeholder from the first '0' onward must show a digit, even where it is '#'. "#00"
    // therefore needs 3 - 1 = 2 digits and writes 5 as "05".
    const std::size_t minimumInteger =
        shape.firstIntegerZero < 0
            ? 0
            : static_cast<std::size_t>(shape.integerPlaceholders - shape.firstIntegerZero);
    if (integerDigits.size() < minimumInteger)
        integerDigits.insert(0, minimumInteger - integerDigits.size(), '0');

    std::string out;
    // A value that rounds to zero shows no minus sign.
    if (minus && !(AllZero(integerDigits) && AllZero(fractionDigits))) out += culture.NegativeSign;

    // How many digits exceed the placeholders, or a negative number when there are too few. For
    // 12345 in "00-00" it is 1: the first placeholder writes "12", the second "3", and the last
    // two "45", giving "123-45".
    const int extra = static_cast<int>(integerDigits.size()) - shape.integerPlaceholders;
    const auto emitIntegerDigit = [&](int i) {
        // With fewer digits than placeholders the leading ones ask for negative indexes, and those
        // write nothing.
        if (i < 0 || i >= static_cast<int>(integerDigits.size())) return;
        out += integerDigits[static_cast<std::size_t>(i)];
        const int fromRight = static_cast<int>(integerDigits.size()) - 1 - i;
        if (shape.grouping && culture.GroupSize > 0 && fromRight > 0 && fromRight % culture.GroupSize == 0)
            out += culture.GroupSeparator;
    };
    int integerIndex = 0, decimalIndex = 0;
    bool inDecimals = false;
    WalkSection(
        section, [&](std::string_view text) { out += text; },
        [&](char c) {
            if (c == '%') {
                out += culture.PercentSymbol;
            } else if (c == '.') {
                // Only the first point counts, here as in ShapeOf; the two walks must agree on
                // which placeholders are decimals.
                if (inDecimals) return;
                inDecimals = true;
                // With no integer placeholder to carry them, the integer digits are written just
                // before the separator: ".00" turns 12.5 into "12.50".
                if (shape.integerPlaceholders == 0)
                    for (int i = 0; i < static_cast<int>(integerDigits.size()); ++i)
                        emitIntegerDigit(i);
                // When all optional decimals were trimmed the separator goes too, so "0.##" writes
                // 3 as "3".
                if (!fractionDigits.empty()) out += culture.DecimalSeparator;
            } else if (c == ',') {
                // Grouping and scaling were settled by the shape.
            } else if (inDecimals) {
                if (decimalIndex < static_cast<int>(fractionDigits.size()))
                    out += fractionDigits[static_cast<std::size_t>(decimalIndex)];
                ++decimalIndex;
            } else {
                // Digits line up from the right; the first placeholder takes any the pattern lacks room for.
                const int last = integerIndex + extra;
                for (int i = integerIndex == 0 ? 0 : last; i <= last; ++i)
                    emitIntegerDigit(i);
                ++integerIndex;
            }
        });
    return out;
}

// "D2", "F", "N0", "G": a letter and up to nine digits.
bool IsStandardFormat(std::string_view format, char& letter, int& precision) {
    // The length limit keeps the digit count within nine digits, which fit an int. A pattern such
    // as "x0" also has this shape and never reaches CustomFormat, so a leading letter followed
    // only by digits must be quoted to count as literal text.
    if (format.empty() || format.size() > 10) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    if (format.size() > 1) {
        int p = 0;
        const auto result = std::from_chars(format.data() + 1, format.data() + format.size(), p);
        if (result.ec != std::errc() || result.ptr != format.data() + format.size()) return false;
        precision = p;
    }
    letter = static_cast<char>(c & ~0x20);
    return true;
}

// The letter must already be upper case, and a precision of -1 means that no count was given.
// Letters without a case, and 'D' with a fractional value, leave the switch for the report and the
// general text at the end.
std::string StandardFormat(double value, char letter, int precision, std::string_view format,
                           const NumberCulture& culture) {
    if (const std::string* symbol = SpecialSymbol(value, culture)) return *symbol;
    std::string integerDigits, fractionDigits;
    switch (letter) {
    case 'G':
        return GeneralText(value, 15, culture);
    case 'D':
        if (value != std::trunc(value)) break;
        FixedDigits(std::abs(value), 0, integerDigits, fractionDigits);
        // The count is a minimum number of digits without the sign, so "D3" writes -7 as "-007".
        if (precision > 0 &&
            integerDigits.size() < static_cast<std::size_t>(std::min(precision, MaxDecimals)))
            integerDigits.insert(
                0, static_cast<std::size_t>(std::min(precision, MaxDecimals)) - integerDigits.size(), '0');
        return (value < 0 ? culture.NegativeSign : std::string()) + integerDigits;
    case 'F':
    case 'N': {
        const int decimals = std::min(precision < 0 ? culture.NumberDecimalDigits : precision, MaxDecimals);
        FixedDigits(std::abs(value), decimals, integerDigits, fractionDigits);
        // The sign is decided after rounding, so -0.001 with "F2" is written "0.00".
        std::string out = value < 0 && !(AllZero(integerDigits) && AllZero(fractionDigits))
                              ? culture.NegativeSign
                              : std::string();
        out += letter == 'N' ? Grouped(integerDigits, culture) : integerDigits;
        if (!fractionDigits.empty()) out += culture.DecimalSeparator + fractionDigits;
        return out;
    }
    default:
        break;
    }
    // A countdown with a bad format asks every frame; one report per format in a row is enough.
    static std::string lastReported;
    if (lastReported != format) {
        lastReported = std::string(format);
        engine::Log::Error("StringUtils: unsupported number format \"" + lastReported +
                           "\" for this value, writing the general text");
    }
    return GeneralText(value, 15, culture);
}

// Floors to `digits` decimals; a scale past the finite range leaves the value as it is, since
// no double has that many significant decimals anyway.
double FloorDecimals(double value, int digits) {
    // Rounds toward minus infinity, so -1.25 at one decimal becomes -1.3. A negative digit count
    // returns the value unchanged.
    if (digits < 0 || !std::isfinite(value)) return value;
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    if (!std::isfinite(scale) || !std::isfinite(scaled)) return value;
    return std::floor(scaled) / scale;
}

// Unlike the double overload, this one also accepts negative counts: 1234 at -1 becomes 1230. A
// very negative count makes the scale zero, and the check below avoids dividing by it.
float FloorDecimals(float value, int digits) {
    if (!std::isfinite(value)) return value;
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    const float scaled = scale * value;
    if (scale == 0.0f || !std::isfinite(scale) || !std::isfinite(scaled)) return value;
    return std::floor(scaled) / scale;
}

} // namespace

// The meaning of amountNumbers depends on the size. Below 1000 it is the number of decimals; from
// 1000 up it sets the decimals as amountNumbers less the integer digits, and a value below 1 asks
// for two decimals. shouldUseInt matters only below 1000. With 3, 12345 has two integer digits and
// one decimal and gives "12.3K".
std::string StringUtils::BigNumberToString(double target, int amountNumbers, bool shouldUseInt) {
    if (!std::isfinite(target) || std::abs(target) < 1000.0) {
        if (shouldUseInt) target = std::trunc(target);
        return FloatingToString(target, amountNumbers);
    }
    // The digits are taken from the value's shortest decimal text and floored there: dividing
    // by a power of ten in binary turns 1,130 into 1.12999... and would show "1.12K".
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), std::abs(target), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t exponentAt = text.find('e');
    std::string digits;
    for (char c : text.substr(0, exponentAt))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is stepped over.
    std::from_chars(text.data() + exponentAt + 1 + (text[exponentAt + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    const bool negative = target < 0;

    // The exponent splits into thousands groups and one to three leading digits: for 12345 it is
    // 4, so groups is 1 and integerDigits is 4 - 3 + 1 = 2.
    int groups = exponent / 3;
    int integerDigits = exponent - 3 * groups + 1;
    int decimals = amountNumbers < 1 ? 2 : amountNumbers - integerDigits;
    std::string kept = digits;
    if (decimals >= 0) {
        const std::size_t keep = static_cast<std::size_t>(integerDigits + decimals);
        // The shortest digits leave out trailing zeros, so 1000 arrives as "1" and has to be
        // filled up before it can be cut at a fixed place.
        if (kept.size() < keep) kept.append(keep - kept.size(), '0');
        const bool dropped = kept.find_first_not_of('0', keep) != std::string::npos;
        kept.resize(keep);
        // Flooring goes toward minus infinity, so a negative value with dropped digits grows.
        if (negative && dropped) {
            // Adds one to the last kept digit and carries over nines: -1234567 with three digits
            // keeps "123" and becomes "124", shown as "-1.24M".
            int i = static_cast<int>(kept.size()) - 1;
            for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++kept[static_cast<std::size_t>(i)];
            } else {
                kept.insert(kept.begin(), '1');
                ++integerDigits;
            }
        }
        // -999,999 floors to -1,000K, which is -1M.
        if (integerDigits > 3) {
            ++groups;
            integerDigits = 1;
            decimals = amountNumbers < 1 ? 2 : amountNumbers - 1;
            kept = "1";
        }
    } else if (kept.size() < static_cast<std::size_t>(integerDigits)) {
        // Restores zeros missing from the integer part: 200000 arrives as "2" and needs "200".
        kept.append(static_cast<std::size_t>(integerDigits) - kept.size(), '0');
    }
    std::string integerPart = kept.substr(0, static_cast<std::size_t>(integerDigits));
    std::string fraction = kept.size() > integerPart.size() ? kept.substr(integerPart.size()) : std::string();
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string result = negative ? "-" : "";
    result += integerPart;
    if (!fraction.empty()) result += "." + fraction;
    result += BigNumberSuffix(groups);
    return result;
}

// One group stands for a factor of 1000. Beyond the Suffixes table the index is written as two
// letters, the quotient choosing the first and the remainder the second, so index 0 gives the
// first letter twice.
std::string StringUtils::BigNumberSuffix(int groups) {
    if (groups <= 0) return {};
    if (groups < static_cast<int>(Suffixes.size()))
        return std::string(Suffixes[static_cast<std::size_t>(groups)]);
    // The largest finite double needs only "dt"; past "zz" the last suffix stays.
    constexpr int letters = static_cast<int>(SuffixesExtend.size());
    const int index = std::min(groups - static_cast<int>(Suffixes.size()), letters * letters - 1);
    return std::string(SuffixesExtend[static_cast<std::size_t>(index / letters)]) +
           std::string(SuffixesExtend[static_cast<std::size_t>(index % letters)]);
}

// The fraction is dropped for values below 1000, so 999.9 shows as "999".
std::string StringUtils::BigNumberToString(float target, int amountNumbers) {
    return BigNumberToString(static_cast<double>(target), amountNumbers, true);
}

std::string StringUtils::BigNumberToString(int target, int amountNumbers) {
    return BigNumberToString(static_cast<float>(target), amountNumbers);
}

// Flooring comes before formatting, so with two decimals and no format 2.999 shows as "2.99" and
// not as "3". A format with fewer decimals still rounds what is left.
std::string StringUtils::FloatingToString(double target, int amountNumbers, std::string_view format) {
    const double value = FloorDecimals(target, amountNumbers);
    if (format.empty()) return ToGeneralString(value, EnglishCulture());
    return FormatNumber(value, format, EnglishCulture());
}

std::string StringUtils::FloatingToString(float target, int amountNumbers, std::string_view format) {
    const float value = FloorDecimals(target, amountNumbers);
    // The general text is made from the float itself to keep its short digits; only a given format
    // works on the widened value.
    if (format.empty()) return ToGeneralString(value, EnglishCulture());
    return FormatNumber(static_cast<double>(value), format, EnglishCulture());
}

// Characters that start no word, such as spaces, underscores and bytes outside ASCII, are skipped.
// A separator goes before every word that does not begin at position 0, so several skipped
// characters still give one separator, and a skipped first character leaves one at the front.
std::string StringUtils::ToSnakeCase(std::string_view str) {
    std::string out;
    std::size_t pos = 0;
    while (pos < str.size()) {
        const std::size_t length = SnakeWordAt(str, pos);
        if (length == 0) {
            ++pos;
            continue;
        }
        if (pos != 0) out += SnakeCaseSeparator;
        for (std::size_t i = pos; i < pos + length; ++i) {
            const char c = str[i];
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        }
        pos += length;
    }
    return out;
}

std::string StringUtils::ToCase(std::string_view str, StringCaseType caseType) {
    if (caseType != StringCaseType::Upper && caseType != StringCaseType::Lower) return std::string(str);
    std::string out;
    // Only an estimate, as a mapping can change the byte length: 0x0130 takes two bytes and its
    // lower case 'i' takes one.
    out.reserve(str.size());
    for (std::size_t pos = 0; pos < str.size();) {
        const std::uint32_t cp = NextCodePoint(str, pos);
        AppendCodePoint(out, caseType == StringCaseType::Upper ? ToUpperInvariant(cp) : ToLowerInvariant(cp));
    }
    return out;
}

std::string StringUtils::StrikeThrough(std::string_view s) {
    // Per character rather than per UTF-16 unit: a stroke between the two halves of a surrogate
    // pair would break the character apart.
    std::string out;
    out.reserve(s.size() * 3);
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t start = pos;
        // Called only to move pos to the next character. The original bytes are copied, so invalid
        // ones come through unchanged.
        NextCodePoint(s, pos);
        out.append(s.substr(start, pos - start));
        out += StrikeThroughEnding;
    }
    return out;
}

std::string StringUtils::ToGeneralString(double value, const NumberCulture& culture) {
    return GeneralText(value, 15, culture);
}

std::string StringUtils::ToGeneralString(float value, const NumberCulture& culture) {
    return GeneralText(value, 7, culture);
}

// The standard test must come before the custom one, because CustomFormat would write the letter
// of "F2" as literal text.
std::string StringUtils::FormatNumber(double value, std::string_view format, const NumberCulture& culture) {
    if (format.empty()) return GeneralText(value, 15, culture);
    char letter = 0;
    int precision = -1;
    if (IsStandardFormat(format, letter, precision))
        return StandardFormat(value, letter, precision, format, culture);
    return CustomFormat(value, format, culture);
}

// Fills in one argument, so 0 is the only index accepted. "{0,5}" pads "42" on the left to five
// characters, "{0,-5}" pads it on the right, and "{{0}}" gives "{0}". Text after a colon has no
// effect, since the argument is already text.
std::string StringUtils::FormatComposite(std::string_view format, std::string_view argument) {
    std::string out;
    bool reported = false;
    // Reports once per call however many items are bad, and keeps their text visible in the
    // result.
    const auto malformed = [&](std::string_view item) {
        if (!reported)
            engine::Log::Error("StringUtils: malformed format item in \"" + std::string(format) +
                               "\", copying it as it stands");
        reported = true;
        out += item;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
            } else {
                malformed("}");
            }
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        // Without a closing brace the rest of the text belongs to the bad item, so it is copied
        // whole and the loop ends.
        if (close == std::string_view::npos) {
            malformed(format.substr(i));
            break;
        }
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::size_t comma = head.find(',');
        std::string_view index = head.substr(0, comma);
        while (!index.empty() && index.back() == ' ')
            index.remove_suffix(1);
        int alignment = 0;
        bool ok = index == "0";
        if (ok && comma != std::string_view::npos) {
            std::string_view width = head.substr(comma + 1);
            while (!width.empty() && width.front() == ' ')
                width.remove_prefix(1);
            while (!width.empty() && width.back() == ' ')
                width.remove_suffix(1);
            // The whole width must be a number, so "5x" or an empty width is rejected. The limit
            // of 4096 bounds the padding that one item can add.
            const auto result = std::from_chars(width.data(), width.data() + width.size(), alignment);
            ok = result.ec == std::errc() && result.ptr == width.data() + width.size() &&
                 std::abs(alignment) <= 4096;
        }
        if (!ok) {
            malformed(format.substr(i, close - i + 1));
        } else {
            // Widths count bytes; the texts padded this way are numbers and short names.
            const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
            // An argument longer than the width is written in full; the width is a minimum and
            // never cuts.
            const std::size_t pad = argument.size() < width ? width - argument.size() : 0;
            if (alignment > 0) out.append(pad, ' ');
            out += argument;
            if (alignment < 0) out.append(pad, ' ');
        }
        // Moves to the closing brace, and the loop's own step then passes it.
        i = close;
    }
    return out;
}

} // namespace qv
