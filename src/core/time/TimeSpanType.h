#pragma once
// Flags naming the units of a time text (7 is seconds, minutes and hours).

namespace qv {

enum class TimeSpanType { None = 0, Seconds = 1, Minutes = 2, Hours = 4, Days = 8 };

constexpr TimeSpanType operator|(TimeSpanType a, TimeSpanType b) {
    return static_cast<TimeSpanType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr TimeSpanType operator&(TimeSpanType a, TimeSpanType b) {
    return static_cast<TimeSpanType>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr TimeSpanType& operator|=(TimeSpanType& a, TimeSpanType b) {
    return a = a | b;
}
constexpr bool HasFlag(TimeSpanType value, TimeSpanType flag) {
    return (value & flag) == flag && flag != TimeSpanType::None;
}

} // namespace qv
