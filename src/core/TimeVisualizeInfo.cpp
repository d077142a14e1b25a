/*
 * Builds the display data for a time unit from its override, or from a default-constructed entry
 * when none matches.
 */
#include "core/TimeVisualizeInfo.h"

#include "core/TimeUtils.h"

namespace qv {

TimeVisualizeTypeData TimeVisualizeInfo::DataForType(TimeSpanType type) const {
    // The first match wins, so a later duplicate is ignored.
    for (const TimeVisualizeTypeData& entry : OverrideData)
        if (entry.Type == type) return TimeUtils::CreateTypeData(*this, entry);
    return TimeUtils::CreateTypeData(*this, TimeVisualizeTypeData{});
}

} // namespace qv
