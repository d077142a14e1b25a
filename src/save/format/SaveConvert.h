#pragma once
// Conversions of a loose saved value into one scalar field type: the standard conversions between
// numbers, bool and text with range checks, and date-times and time spans from their texts. Each
// returns false and leaves out untouched when the value does not convert.

#include <cstdint>
#include <string>

#include "platform/engine/basics/DateTime.h"
#include "platform/engine/basics/TimeSpan.h"
#include "save/format/SaveValue.h"

namespace qv {

class SaveEnumTable;

class SaveConvert {
public:
    // From bool, a number (non-zero is true) or the text "true"/"false" in any case.
    static bool ToBool(const SaveValue& value, bool& out);
    // From an integer, bool, a double (rounded half to even) or an integer text, within [min, max].
    static bool ToSigned(const SaveValue& value, std::int64_t min, std::int64_t max, std::int64_t& out);
    // The same within [0, max]; a big integer converts when it fits.
    static bool ToUnsigned(const SaveValue& value, std::uint64_t max, std::uint64_t& out);
    // From any number, bool or a number text; NaN and the infinities (a text, or a literal too
    // large to hold such as 1e400) are refused.
    static bool ToDouble(const SaveValue& value, double& out);
    // As ToDouble, then rounded to the nearest float; refused where that rounds to an infinity.
    static bool ToFloat(const SaveValue& value, float& out);
    // Whether a number in the value, at any depth, is NaN or an infinity (as read, or as the
    // writer's texts for them): why such a field did not convert.
    static bool HoldsNonFinite(const SaveValue& value);
    // From text; a string that was read as a date-time gives back its exact original text;
    // numbers and bool give their invariant texts ("True"/"False" for bool).
    static bool ToString(const SaveValue& value, std::string& out);
    static bool ToDateTime(const SaveValue& value, engine::DateTime& out);
    static bool ToTimeSpan(const SaveValue& value, engine::TimeSpan& out);
    // An enumeration's number: from an integer or bool, or from a name or number text when a
    // table is given; within [min, max] of the underlying type (an unsigned underlying type passes
    // its max through maxUnsigned and min 0).
    static bool ToEnumNumber(const SaveValue& value, const SaveEnumTable* names, std::int64_t min,
                             std::uint64_t maxUnsigned, std::int64_t& out);

    // Texts of dictionary keys that are not strings or enumerations.
    static std::string BoolText(bool value) { return value ? "True" : "False"; }
};

} // namespace qv
