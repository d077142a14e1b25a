/*
 * Gives each overridable field its own bit, so one value can select several: ShouldAddTimeName
 * with Separator is 1 + 8 = 9.
 */
#pragma once
// Flags saying which fields of a per-unit time-text override apply.

namespace qv {

enum class TimeVisualizeTypeDataSelector {
    None = 0,
    ShouldAddTimeName = 1,
    TimeNameText = 2,
    TimeNameFormat = 4,
    Separator = 8,
    TimeTextFormat = 16,
    ValueFormat = 32,
    TimeNameCase = 64,
};

constexpr TimeVisualizeTypeDataSelector operator|(TimeVisualizeTypeDataSelector a,
                                                  TimeVisualizeTypeDataSelector b) {
    return static_cast<TimeVisualizeTypeDataSelector>(static_cast<int>(a) | static_cast<int>(b));
}
// True when the two values share at least one bit, so asking for None is false.
constexpr bool HasFlag(TimeVisualizeTypeDataSelector value, TimeVisualizeTypeDataSelector flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

} // namespace qv
