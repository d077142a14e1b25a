/*
 * Turns one parsed SaveValue into a bool, integer, floating-point number, string, date-time, time
 * span or enumeration number by switching on its kind. Number texts go through SaveNumberText, and
 * enumeration names through the table the caller passes. The numeric conversions work on a local
 * result, check its range or finiteness, and assign out last, so a refused value leaves the
 * caller's field as it was. No state is kept between calls.
 */
#include "save/format/SaveConvert.h"

#include <cmath>

#include "save/format/SaveEnumTable.h"
#include "save/format/SaveNumberText.h"

namespace qv {

namespace {

// Blanks and tabs around the text are dropped and only ASCII letters are folded, so " TRUE"
// matches "true". The word itself is not folded and must be passed in lower case.
bool EqualsWordIgnoringCase(std::string_view text, std::string_view lowerWord) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[i]) return false;
    }
    return true;
}

// A double rounded half to even into [0, 2^64).
bool RoundToUnsigned(double value, std::uint64_t& out) {
    // Values from 2^63 up do not fit the signed result used below, so they are cast directly. The
    // upper bound is exclusive because casting 2^64 itself would be undefined. NaN fails both
    // comparisons and falls through.
    if (value >= 9223372036854775808.0 && value < 18446744073709551616.0) {
        out = static_cast<std::uint64_t>(value); // already whole at this magnitude
        return true;
    }
    std::int64_t rounded = 0;
    // The sign is tested after rounding: -0.4 becomes 0 and is accepted, while -0.6 becomes -1 and
    // is refused.
    if (!SaveNumberText::TryRoundToInteger(value, rounded) || rounded < 0) return false;
    out = static_cast<std::uint64_t>(rounded);
    return true;
}

} // namespace

bool SaveConvert::ToBool(const SaveValue& value, bool& out) {
    switch (value.Kind()) {
    case SaveValueKind::Bool:
        out = value.AsBool();
        return true;
    case SaveValueKind::Integer:
        out = value.AsInteger() != 0;
        return true;
    case SaveValueKind::Double:
        // Compared without rounding, so 0.5 is true here although ToSigned would round it to 0.
        out = value.AsDouble() != 0.0;
        return true;
    case SaveValueKind::Text:
        if (EqualsWordIgnoringCase(value.AsText(), "true")) {
            out = true;
            return true;
        }
        if (EqualsWordIgnoringCase(value.AsText(), "false")) {
            out = false;
            return true;
        }
        // Number texts are not tried: the text "1" is refused although the integer 1 converts.
        return false;
    default:
        return false;
    }
}

bool SaveConvert::ToSigned(const SaveValue& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
    std::int64_t result = 0;
    switch (value.Kind()) {
    case SaveValueKind::Integer:
        result = value.AsInteger();
        break;
    case SaveValueKind::Bool:
        result = value.AsBool() ? 1 : 0;
        break;
    case SaveValueKind::Double:
        if (!SaveNumberText::TryRoundToInteger(value.AsDouble(), result)) return false;
        break;
    case SaveValueKind::Text:
        if (!SaveNumberText::TryParseInteger(value.AsText(), result)) return false;
        break;
    default:
        return false; // a big integer is outside every signed range
    }
    // The range is checked after rounding, so with a max of 127 the double 127.5 becomes 128 and
    // is refused.
    if (result < min || result > max) return false;
    out = result;
    return true;
}

bool SaveConvert::ToUnsigned(const SaveValue& value, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t result = 0;
    switch (value.Kind()) {
    case SaveValueKind::Integer:
        // Must come before the cast, which would turn -1 into 2^64 - 1 and let it pass under the
        // largest max.
        if (value.AsInteger() < 0) return false;
        result = static_cast<std::uint64_t>(value.AsInteger());
        break;
    case SaveValueKind::Bool:
        result = value.AsBool() ? 1 : 0;
        break;
    case SaveValueKind::Double:
        if (!RoundToUnsigned(value.AsDouble(), result)) return false;
        break;
    case SaveValueKind::Text:
    // The reader keeps an integer literal that overflows int64 as its digits, so 2^63 to 2^64 - 1
    // arrive as this kind and are parsed like a text.
    case SaveValueKind::BigInteger:
        if (!SaveNumberText::TryParseUnsigned(value.AsText(), result)) return false;
        break;
    default:
        return false;
    }
    if (result > max) return false;
    out = result;
    return true;
}

bool SaveConvert::ToDouble(const SaveValue& value, double& out) {
    double result = 0;
    switch (value.Kind()) {
    case SaveValueKind::Double:
        result = value.AsDouble();
        break;
    case SaveValueKind::Integer:
        // Whole numbers beyond 2^53 may lose their last digits: 9007199254740993 becomes
        // 9007199254740992.
        result = static_cast<double>(value.AsInteger());
        break;
    case SaveValueKind::Bool:
        result = value.AsBool() ? 1.0 : 0.0;
        break;
    case SaveValueKind::Text:
    case SaveValueKind::BigInteger:
        if (!SaveNumberText::TryParseDouble(value.AsText(), result)) return false;
        break;
    default:
        return false;
    }
    // A balance read as an infinity (1e400, "Infinity") or NaN poisons every sum it meets.
    if (!std::isfinite(result)) return false;
    out = result;
    return true;
}

bool SaveConvert::ToFloat(const SaveValue& value, float& out) {
    double wide = 0;
    if (!ToDouble(value, wide)) return false;
    const float narrow = SaveNumberText::ToFloat(wide);
    if (!std::isfinite(narrow)) return false;
    out = narrow;
    return true;
}

bool SaveConvert::HoldsNonFinite(const SaveValue& value) {
    double number = 0;
    switch (value.Kind()) {
    case SaveValueKind::Double:
        return !std::isfinite(value.AsDouble());
    case SaveValueKind::Text:
    case SaveValueKind::BigInteger:
        // The parse has to succeed first, so ordinary words do not count and number is only judged
        // once it has been filled.
        return SaveNumberText::TryParseDouble(value.AsText(), number) && !std::isfinite(number);
    case SaveValueKind::Array:
        for (const SaveValue& element : value.Elements())
            if (HoldsNonFinite(element)) return true;
        return false;
    case SaveValueKind::Object:
        for (const auto& member : value.Members())
            if (HoldsNonFinite(member.value)) return true;
        return false;
    default:
        return false;
    }
}

bool SaveConvert::ToString(const SaveValue& value, std::string& out) {
    switch (value.Kind()) {
    case SaveValueKind::Text:
    // The reader stores the original text beside the parsed date-time, so a string field that
    // merely looks like one comes back unchanged.
    case SaveValueKind::DateTime:
    case SaveValueKind::BigInteger:
        out = value.AsText();
        return true;
    case SaveValueKind::Integer:
        out = SaveNumberText::FormatInteger(value.AsInteger());
        return true;
    case SaveValueKind::Double:
        out = SaveNumberText::FormatDouble(value.AsDouble());
        return true;
    case SaveValueKind::Bool:
        out = BoolText(value.AsBool());
        return true;
    default:
        return false;
    }
}

bool SaveConvert::ToDateTime(const SaveValue& value, engine::DateTime& out) {
    if (value.Kind() == SaveValueKind::DateTime) {
        out = value.AsDateTime();
        return true;
    }
    // The reader only tries strings of at least 19 characters with the expected shape; other texts
    // get their attempt here.
    if (value.Kind() == SaveValueKind::Text) return engine::DateTime::TryParseIso(value.AsText(), out);
    return false;
}

bool SaveConvert::ToTimeSpan(const SaveValue& value, engine::TimeSpan& out) {
    if (value.Kind() != SaveValueKind::Text) return false;
    return engine::TimeSpan::TryParse(value.AsText(), out);
}

bool SaveConvert::ToEnumNumber(const SaveValue& value, const SaveEnumTable* names, std::int64_t min,
                               std::uint64_t maxUnsigned, std::int64_t& out) {
    std::int64_t number = 0;
    switch (value.Kind()) {
    case SaveValueKind::Integer:
        number = value.AsInteger();
        break;
    case SaveValueKind::Bool:
        number = value.AsBool() ? 1 : 0;
        break;
    case SaveValueKind::Text:
        // Without a table every text is refused, while integers and bools still convert.
        if (names == nullptr || !names->TryParse(value.AsText(), number)) return false;
        break;
    default:
        // Doubles are refused rather than rounded, even a whole one such as 2.0.
        return false;
    }
    // Checked against the underlying type, so 2^32 + 1 never lands on 1 of a 32-bit enumeration.
    if (number < min) return false;
    // Only positive numbers are compared as unsigned. A negative one has already passed the min
    // check, and the cast would make -1 look larger than the max of a signed type.
    if (number > 0 && static_cast<std::uint64_t>(number) > maxUnsigned) return false;
    out = number;
    return true;
}

} // namespace qv
