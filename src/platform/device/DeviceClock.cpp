/*
 * Answers with a held local time when one is set and with the system time otherwise, every access
 * going through one mutex.
 */
#include "platform/device/DeviceClock.h"

#include <mutex>
#include <optional>

namespace engine {

namespace {
std::mutex& Guard() {
    static std::mutex mutex;
    return mutex;
}
std::optional<DateTime>& Held() {
    static std::optional<DateTime> held;
    return held;
}
} // namespace

DateTime DeviceClock::LocalNow() {
    std::lock_guard<std::mutex> lock(Guard());
    return Held() ? *Held() : DateTime::Now();
}

void DeviceClock::SetLocalNow(DateTime localTime) {
    std::lock_guard<std::mutex> lock(Guard());
    Held() = localTime.SpecifyKind(DateTimeKind::Local);
}

// Reads and writes under a single lock so that concurrent moves add up; calling LocalNow here
// would lock the same non-recursive mutex twice.
void DeviceClock::Advance(TimeSpan span) {
    std::lock_guard<std::mutex> lock(Guard());
    const DateTime from = Held() ? *Held() : DateTime::Now();
    Held() = from.Add(span);
}

void DeviceClock::UseSystemClock() {
    std::lock_guard<std::mutex> lock(Guard());
    Held().reset();
}

bool DeviceClock::IsHeld() {
    std::lock_guard<std::mutex> lock(Guard());
    return Held().has_value();
}

} // namespace engine
