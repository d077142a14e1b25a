#include "platform/engine/runtime/Time.h"

#include <chrono>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
TimeState& State() { return Engine::Get().TimeValues(); }
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

float Time::deltaTime() {
    auto& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float value) {
    if (!(value > 0.f)) {
        Log::Error("Time: fixed step must be positive");
        return;
    }
    State().fixedDeltaTime = value;
}
float Time::fixedUnscaledDeltaTime() {
    auto& s = State();
    return s.timeScale > 0 ? s.fixedDeltaTime / s.timeScale : s.fixedDeltaTime;
}
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float value) {
    // 0 is allowed: the time manager uses it while time stands still.
    if (!(value >= 0.f)) {
        Log::Error("Time: maximum frame time must not be negative");
        return;
    }
    State().maximumDeltaTime = value;
}
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float value) {
    if (!(value >= 0.f) || value > 100.f) {
        Log::Error("Time: time scale must lie between 0 and 100");
        return;
    }
    State().timeScale = value;
}
float Time::time() {
    auto& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::timeAsDouble() {
    auto& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Get().GetClock().Now()); }
double Time::realtimeSinceStartupAsDouble() { return Engine::Get().GetClock().Now(); }
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

double ManualClock::Advance() {
    const double d = _next >= 0 ? _next : _step;
    _next = -1;
    _now += d;
    return d;
}

RealClock::RealClock() : _start(SteadySeconds()), _last(_start) {}
double RealClock::Advance() {
    const double now = SteadySeconds();
    const double d = now - _last;
    _last = now;
    return d;
}
double RealClock::Now() const { return SteadySeconds() - _start; }

} // namespace engine
