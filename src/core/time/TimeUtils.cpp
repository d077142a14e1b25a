/*
 * Writes a time span as text, unit by unit from the largest to the smallest. TimeToString may
 * first pick the units from the span's length and store them in the info; DefaultTimeToString then
 * takes each unit's merged settings from DataForType, its number from GetValue and, if wanted, its
 * name from the installed texts settings. The helpers that walk, bound and combine units treat a
 * TimeSpanType either as one unit or as a set of flags, so it matters which one a caller passes.
 * The only state kept here is the settings source and the flag that limits its error report.
 */
#include "core/time/TimeUtils.h"

#include <climits>
#include <cmath>
#include <utility>

#include "core/text/StringUtils.h"
#include "core/text/TextsSettings.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"

namespace qv {

namespace {

using engine::TimeSpan;

// A function-local static is built on first use, so a source can be installed during start-up
// whatever the order in which other statics are initialized.
TimeUtils::TextsSettingsSource& SettingsSource() {
    static TimeUtils::TextsSettingsSource source;
    return source;
}

std::string UnitName(TimeSpanType unit) {
    const TimeUtils::TextsSettingsSource& source = SettingsSource();
    const TextsSettings* settings = source ? source() : nullptr;
    if (!settings) {
        // Countdowns redraw every frame; one report is enough to point at the missing set-up.
        static bool reported = false;
        if (!reported)
            engine::Log::Error("TimeUtils: no texts settings to name time units; writing them empty");
        reported = true;
        return {};
    }
    return settings->GetTimeName(unit);
}

// The whole span expressed in one unit, fraction included: 90 minutes is 1.5 in Hours. None or a
// combination of units gives 0.
double TotalIn(TimeSpan span, TimeSpanType unit) {
    switch (unit) {
    case TimeSpanType::Seconds:
        return span.TotalSeconds();
    case TimeSpanType::Minutes:
        return span.TotalMinutes();
    case TimeSpanType::Hours:
        return span.TotalHours();
    case TimeSpanType::Days:
        return span.TotalDays();
    default:
        return 0;
    }
}

// Only the part that belongs to this unit once larger units are taken out: 90 minutes gives 30 for
// Minutes and 1 for Hours.
int ComponentOf(TimeSpan span, TimeSpanType unit) {
    switch (unit) {
    case TimeSpanType::Seconds:
        return span.Seconds();
    case TimeSpanType::Minutes:
        return span.Minutes();
    case TimeSpanType::Hours:
        return span.Hours();
    case TimeSpanType::Days:
        return span.Days();
    default:
        return 0;
    }
}

// The loop in DefaultTimeToString follows this order, so it is also the order of the units in the
// text.
constexpr TimeSpanType UnitsLargestFirst[] = {TimeSpanType::Days, TimeSpanType::Hours, TimeSpanType::Minutes,
                                              TimeSpanType::Seconds};

} // namespace

std::string TimeUtils::TimeToString(TimeSpan timeSpan, TimeVisualizeInfo& visualizeInfo) {
    if (!visualizeInfo.IsAutomaticFormat) return DefaultTimeToString(timeSpan, visualizeInfo);
    // Strictly greater: exactly one day reads in hours, exactly one hour in minutes.
    TimeSpanType largest = visualizeInfo.MinAutomaticFormat;
    if (timeSpan.TotalDays() > 1)
        largest = TimeSpanType::Days;
    else if (timeSpan.TotalHours() > 1)
        largest = TimeSpanType::Hours;
    else if (timeSpan.TotalMinutes() > 1)
        largest = TimeSpanType::Minutes;
    const int count = visualizeInfo.AutomaticFormatTypeCount;
    // The largest unit counts as one of the requested units, hence the minus one. With a count of
    // 3, a 90-minute span starts at Hours and takes two steps down, giving hours, minutes and
    // seconds; a count of 1 or less leaves the largest unit alone.
    visualizeInfo.Format = GetDownFormat(largest, count > 1 ? count - 1 : 0);
    return DefaultTimeToString(timeSpan, visualizeInfo);
}

std::string TimeUtils::DefaultTimeToString(TimeSpan timeSpan, const TimeVisualizeInfo& visualizeInfo) {
    const TimeSpanType format = visualizeInfo.Format;
    // The largest shown unit must absorb everything above it, or time would vanish from the text:
    // 26 hours shown as hours, minutes and seconds reads 26:00:00, not 02:00:00.
    const TimeSpanType totalType = GetMaxSpanType(format);
    const TimeSpanType minType = GetMinSpanType(format);
    // Keeps a nearly finished countdown from reading zero: with minutes as the smallest unit, 20
    // seconds becomes 1 minute 20 seconds and shows 1. A span of exactly zero is raised in the
    // same way.
    const TimeSpan span = timeSpan + GetMinOffset(timeSpan, minType);
    std::string text;
    for (TimeSpanType unit : UnitsLargestFirst) {
        if (!HasFlag(format, unit)) continue;
        const TimeVisualizeTypeData data = visualizeInfo.DataForType(unit);
        const int value = GetValue(span, unit, totalType);
        const std::string valueText = StringUtils::FormatNumber(
            static_cast<double>(value), data.TimeTextFormat, NumberCulture::Current());
        text += StringUtils::FormatComposite(data.ValueFormat, valueText);
        if (data.ShouldAddTimeName) {
            std::string name = data.TimeNameText.empty() ? UnitName(unit) : data.TimeNameText;
            // The case is changed before wrapping, so literal text in the name format keeps its
            // own case.
            name = StringUtils::ToCase(name, data.TimeNameCase);
            if (!data.TimeNameFormat.empty()) name = StringUtils::FormatComposite(data.TimeNameFormat, name);
            text += name;
        }
        // The smallest unit is written last, so skipping it leaves no trailing separator.
        if (unit != minType) text += data.Separator;
    }
    return text;
}

TimeVisualizeTypeData TimeUtils::CreateTypeData(const TimeVisualizeInfo& info,
                                                const TimeVisualizeTypeData& data) {
    using Selector = TimeVisualizeTypeDataSelector;
    // A selected field is taken even when it is empty, so an override can remove a separator by
    // selecting it and leaving it blank. With no bits set everything comes from info, and the
    // empty name text makes DefaultTimeToString look the name up.
    const Selector s = data.Selector;
    TimeVisualizeTypeData merged;
    merged.Type = data.Type;
    merged.Selector = s;
    merged.ShouldAddTimeName =
        HasFlag(s, Selector::ShouldAddTimeName) ? data.ShouldAddTimeName : info.ShouldAddTimeName;
    merged.TimeNameText = HasFlag(s, Selector::TimeNameText) ? data.TimeNameText : std::string();
    merged.TimeNameFormat = HasFlag(s, Selector::TimeNameFormat) ? data.TimeNameFormat : info.TimeNameFormat;
    merged.Separator = HasFlag(s, Selector::Separator) ? data.Separator : info.Separator;
    merged.TimeTextFormat = HasFlag(s, Selector::TimeTextFormat) ? data.TimeTextFormat : info.TimeTextFormat;
    merged.ValueFormat = HasFlag(s, Selector::ValueFormat) ? data.ValueFormat : info.ValueFormat;
    merged.TimeNameCase = HasFlag(s, Selector::TimeNameCase) ? data.TimeNameCase : info.TimeNameCase;
    return merged;
}

TimeSpanType TimeUtils::GetDownFormat(TimeSpanType startFormat, int count) {
    TimeSpanType result = startFormat;
    // The walk needs its own single unit, because the accumulated result is a combination and
    // would step to itself. From Days with a count of 2 it visits Hours and Minutes, and the
    // result holds all three.
    TimeSpanType current = startFormat;
    for (int i = 0; i < count; ++i) {
        const TimeSpanType next = GetDownFormat(current);
        // Seconds (or a combination) steps to itself: further steps add nothing.
        if (next == current) break;
        result |= next;
        current = next;
    }
    return result;
}

TimeSpanType TimeUtils::GetDownFormat(TimeSpanType startFormat) {
    switch (startFormat) {
    case TimeSpanType::Minutes:
        return TimeSpanType::Seconds;
    case TimeSpanType::Hours:
        return TimeSpanType::Minutes;
    case TimeSpanType::Days:
        return TimeSpanType::Hours;
    default:
        return startFormat;
    }
}

TimeSpanType TimeUtils::GetMaxSpanType(TimeSpanType type) {
    if (HasFlag(type, TimeSpanType::Days)) return TimeSpanType::Days;
    if (HasFlag(type, TimeSpanType::Hours)) return TimeSpanType::Hours;
    if (HasFlag(type, TimeSpanType::Minutes)) return TimeSpanType::Minutes;
    // Masking gives None when no known unit is set, and callers then find no unit to show.
    return type & TimeSpanType::Seconds;
}

TimeSpanType TimeUtils::GetMinSpanType(TimeSpanType type) {
    if (HasFlag(type, TimeSpanType::Seconds)) return TimeSpanType::Seconds;
    if (HasFlag(type, TimeSpanType::Minutes)) return TimeSpanType::Minutes;
    if (HasFlag(type, TimeSpanType::Hours)) return TimeSpanType::Hours;
    return type & TimeSpanType::Days;
}

TimeSpan TimeUtils::GetMinOffset(TimeSpan timeSpan, TimeSpanType min) {
    std::int64_t unitTicks = 0;
    switch (min) {
    case TimeSpanType::Seconds:
        unitTicks = TimeSpan::TicksPerSecond;
        break;
    case TimeSpanType::Minutes:
        unitTicks = TimeSpan::TicksPerMinute;
        break;
    case TimeSpanType::Hours:
        unitTicks = TimeSpan::TicksPerHour;
        break;
    case TimeSpanType::Days:
        unitTicks = TimeSpan::TicksPerDay;
        break;
    default:
        return TimeSpan::Zero();
    }
    // Negative spans also count as shorter than one unit and are raised by one, but they stay
    // below one whole unit, so GetValue still shows 0.
    return TotalIn(timeSpan, min) < 1 ? TimeSpan(unitTicks) : TimeSpan::Zero();
}

int TimeUtils::GetValue(TimeSpan span, TimeSpanType type, TimeSpanType totalType) {
    if (type == totalType) {
        // The total of the longest span in seconds exceeds an int; the text then shows the largest.
        const double total = std::floor(TotalIn(span, type));
        if (!(total > 0)) return 0;
        // The limit is checked before the cast because converting a double outside the range of
        // int is undefined behaviour.
        return total >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(total);
    }
    const int component = ComponentOf(span, type);
    return component < 0 ? 0 : component;
}

float TimeUtils::DeltaTime(TimeUpdateType updateType) {
    switch (updateType) {
    case TimeUpdateType::Default:
        return engine::Time::deltaTime();
    case TimeUpdateType::Fixed:
        return engine::Time::fixedDeltaTime();
    case TimeUpdateType::Unscaled:
        return engine::Time::unscaledDeltaTime();
    // None yields 0, so a caller that adds up these steps does not advance.
    default:
        return 0.0f;
    }
}

// The source is called again for each name lookup, so it may return different settings over time.
// Installing an empty one makes names read as empty again.
void TimeUtils::SetTextsSettingsSource(TextsSettingsSource source) {
    SettingsSource() = std::move(source);
}

} // namespace qv
