#pragma once
// The phone's wall clock. Day rules, exit times and offline spans read the local time here, so
// a test or a tool can hold the clock at a chosen moment and move it, as a player changing the
// device's time would, without touching the system clock.

#include "platform/engine/basics/DateTime.h"
#include "platform/engine/basics/TimeSpan.h"

namespace engine {

class DeviceClock {
public:
    // The device's local date and time (kind Local).
    static DateTime LocalNow();
    // Holds the clock at `localTime` until moved or released.
    static void SetLocalNow(DateTime localTime);
    // Moves a held clock by `span`; a running clock starts being held at its current time first.
    static void Advance(TimeSpan span);
    // Back to the system clock.
    static void UseSystemClock();
    static bool IsHeld();
};

} // namespace engine
