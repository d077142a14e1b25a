#pragma once
// Countdown and duration texts from a time span under a TimeVisualizeInfo, the unit helpers
// they are built from, and the frame time of a chosen clock.

#include <functional>
#include <string>

#include "core/time/TimeSpanType.h"
#include "core/time/TimeUpdateType.h"
#include "core/time/TimeVisualizeInfo.h"
#include "platform/engine/basics/TimeSpan.h"

namespace qv {

class TextsSettings;

class TimeUtils {
public:
    // In automatic mode the units are chosen from the span's length and stored into
    // visualizeInfo.Format, which keeps them until the next automatic call.
    static std::string TimeToString(engine::TimeSpan timeSpan, TimeVisualizeInfo& visualizeInfo);
    // The units of visualizeInfo.Format: the largest shows the span's total in it, the others
    // their component; a span shorter than one smallest unit shows one; negatives show 0.
    static std::string DefaultTimeToString(engine::TimeSpan timeSpan, const TimeVisualizeInfo& visualizeInfo);
    // Each field from data when its selector bit is set, else from info; the name text only from data.
    static TimeVisualizeTypeData CreateTypeData(const TimeVisualizeInfo& info,
                                                const TimeVisualizeTypeData& data);

    // startFormat with the next `count` smaller units added.
    static TimeSpanType GetDownFormat(TimeSpanType startFormat, int count);
    // One unit down: Days to Hours to Minutes to Seconds; anything else stays.
    static TimeSpanType GetDownFormat(TimeSpanType startFormat);
    static TimeSpanType GetMaxSpanType(TimeSpanType type);
    static TimeSpanType GetMinSpanType(TimeSpanType type);
    // One unit of `min` when the span is shorter than that, else zero (zero for None or a combination).
    static engine::TimeSpan GetMinOffset(engine::TimeSpan timeSpan, TimeSpanType min);
    // The number shown for one unit: the floored total for totalType, else the component; never below 0.
    static int GetValue(engine::TimeSpan span, TimeSpanType type, TimeSpanType totalType);

    static float DeltaTime(TimeUpdateType updateType);

    // Where unit names come from when an override gives none: the texts settings that the config
    // cache holds. Until one is installed, names read as empty (reported once).
    using TextsSettingsSource = std::function<const TextsSettings*()>;
    static void SetTextsSettingsSource(TextsSettingsSource source);
};

} // namespace qv
