#pragma once
// How a time span is written as text: the units shown, their number formats, names and
// separators, an automatic choice of units by the span's length, and per-unit overrides.
// Edited in configuration assets and components.

#include <string>
#include <vector>

#include "core/text/StringCaseType.h"
#include "core/time/TimeSpanType.h"
#include "core/time/TimeVisualizeTypeData.h"

namespace qv {

class TimeVisualizeInfo {
public:
    // Rewritten by automatic mode.
    TimeSpanType Format = TimeSpanType::Seconds | TimeSpanType::Minutes | TimeSpanType::Hours;
    // The largest unit automatic mode starts from when the span is at most one minute.
    TimeSpanType MinAutomaticFormat = TimeSpanType::Minutes;
    bool ShouldAddTimeName = false;
    // Wraps the unit name; empty means the bare name.
    std::string TimeNameFormat = "{0}";
    StringCaseType TimeNameCase = StringCaseType::None;
    // After every shown unit but the smallest.
    std::string Separator = ":";
    // Number format of each unit's value.
    std::string TimeTextFormat = "00";
    // Wraps the formatted value; always applied, so an empty one leaves the value out.
    std::string ValueFormat = "{0}";
    bool IsAutomaticFormat = false;
    int AutomaticFormatTypeCount = 3;
    std::vector<TimeVisualizeTypeData> OverrideData;

    static TimeVisualizeInfo Default() { return {}; }

    // This info's settings for one unit, with the first override of exactly that unit applied.
    TimeVisualizeTypeData DataForType(TimeSpanType type) const;
};

} // namespace qv
