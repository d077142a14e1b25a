#pragma once
// One unit's override of a time text's settings; only the fields named by Selector apply.

#include <string>

#include "core/text/StringCaseType.h"
#include "core/time/TimeSpanType.h"
#include "core/time/TimeVisualizeTypeDataSelector.h"

namespace qv {

struct TimeVisualizeTypeData {
    // The single unit overridden; an entry with combined units matches none.
    TimeSpanType Type = TimeSpanType::None;
    TimeVisualizeTypeDataSelector Selector = TimeVisualizeTypeDataSelector::None;
    bool ShouldAddTimeName = false;
    // Used instead of the translated unit name when not empty.
    std::string TimeNameText;
    std::string TimeNameFormat;
    StringCaseType TimeNameCase = StringCaseType::None;
    std::string Separator;
    std::string TimeTextFormat;
    std::string ValueFormat;
};

} // namespace qv
