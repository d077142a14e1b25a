/*
 * Checks changes to the engine's time values before storing them, and implements a clock moved by
 * set steps and one that measures steady time.
 */
#include "platform/engine/runtime/Time.h"

#include <chrono>
#include <cstdlib>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

TimeState* Time::s_values = nullptr;

void Time::NoEngine() {
    Engine::Get(); // logs and stops the process
    std::abort();
}

void Time::SetFixedDeltaTime(float value) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(value > 0.f)) {
        Log::Error("Time: fixed step must be positive");
        return;
    }
    Values().fixedDeltaTime = value;
}
void Time::SetMaximumDeltaTime(float value) {
    // 0 is allowed: the time manager uses it while time stands still.
    if (!(value >= 0.f)) {
        Log::Error("Time: maximum frame time must not be negative");
        return;
    }
    Values().maximumDeltaTime = value;
}
void Time::SetTimeScale(float value) {
    if (!(value >= 0.f) || value > 100.f) {
        Log::Error("Time: time scale must lie between 0 and 100");
        return;
    }
    Values().timeScale = value;
}
// Float spacing reaches 1/64 s at 131072 s, about 36 hours; the double version keeps finer steps.
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Get().GetClock().Now()); }
double Time::realtimeSinceStartupAsDouble() { return Engine::Get().GetClock().Now(); }

double ManualClock::Advance() {
    // A _next of 0 or more replaces the step once: with _step 0.02 and _next 0.5, calls return
    // 0.5, then 0.02.
    const double d = _next >= 0 ? _next : _step;
    _next = -1;
    _now += d;
    return d;
}

// Both marks share one reading, so the first Advance covers the time since construction.
RealClock::RealClock() : _start(SteadySeconds()), _last(_start) {}
double RealClock::Advance() {
    const double now = SteadySeconds();
    const double d = now - _last;
    _last = now;
    return d;
}
double RealClock::Now() const { return SteadySeconds() - _start; }

} // namespace engine
