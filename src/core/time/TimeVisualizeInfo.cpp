/*
 * Resolves the text settings of one unit by merging its override, if there is one, into the shared
 * settings.
 */
#include "core/time/TimeVisualizeInfo.h"

#include "core/time/TimeUtils.h"

namespace qv {

TimeVisualizeTypeData TimeVisualizeInfo::DataForType(TimeSpanType type) const {
    for (const TimeVisualizeTypeData& entry : OverrideData)
        if (entry.Type == type) return TimeUtils::CreateTypeData(*this, entry);
    // A default entry selects no field, so the merge falls back to this info.
    return TimeUtils::CreateTypeData(*this, TimeVisualizeTypeData{});
}

} // namespace qv
