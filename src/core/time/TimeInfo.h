#pragma once
// A duration authored as days, hours, minutes and seconds (the parts may exceed their usual
// ranges; they simply add up).

#include "platform/engine/basics/TimeSpan.h"

namespace qv {

struct TimeInfo {
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    engine::TimeSpan Time() const { return engine::TimeSpan(Day, Hour, Minute, Second); }

    static constexpr TimeInfo Zero() { return {0, 0, 0, 0}; }
    static constexpr TimeInfo OneS() { return {0, 0, 0, 1}; }
};

} // namespace qv
