#pragma once
// Number texts of the save files: the writer's round-trip float and double forms and the lenient
// readers used when a saved value is converted between text and numbers. Never looks at the
// machine's locale: a point is always the decimal separator.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class SaveNumberText {
public:
    // Seven significant digits when they read back as the same float, otherwise nine; general
    // format ("0.5", "3", "1E+20", "1E-05"). "NaN", "Infinity", "-Infinity" for the non-finite.
    static std::string FormatFloat(float value);
    // The same with fifteen, otherwise seventeen significant digits.
    static std::string FormatDouble(double value);
    // General format with at most that many significant digits (trailing zeros dropped): fixed
    // notation for decimal exponents -4 up to digits-1, otherwise d.dddE+XX.
    static std::string FormatGeneral(double value, int significantDigits);
    // Appends ".0" to a finite number text that has neither a point nor an exponent.
    static std::string WithDecimalPoint(std::string text);

    static std::string FormatInteger(std::int64_t value);
    static std::string FormatUnsigned(std::uint64_t value);

    // Optional surrounding blanks, an optional sign and decimal digits; false when the text is
    // anything else or the number does not fit.
    static bool TryParseInteger(std::string_view text, std::int64_t& out);
    static bool TryParseUnsigned(std::string_view text, std::uint64_t& out);
    // Optional blanks and sign, digits with an optional point, an optional exponent; also "NaN",
    // "Infinity" and "-Infinity". Too large a magnitude gives an infinity, too small a zero.
    static bool TryParseDouble(std::string_view text, double& out);

    // Rounds half to even and checks the int64 range; false for NaN, infinities and overflow.
    static bool TryRoundToInteger(double value, std::int64_t& out);
    // Nearest float, saturating to an infinity only where rounding does (no undefined cast).
    static float ToFloat(double value);
};

} // namespace qv
