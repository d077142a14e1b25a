#pragma once
// Frame time as the game reads it. The engine owns the values; this class only reads them
// (and sets the few that game code may change: time scale, fixed step, maximum frame time).

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    int frameCount = 0;
    bool inFixedStep = false;
};

// The readers are inline (components read the frame time every frame); they need a running
// engine, like everything else of the engine.
class Time {
public:
    // Scaled frame time (the fixed step inside a fixed step).
    static float deltaTime() {
        const TimeState& s = Values();
        return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
    }
    static float unscaledDeltaTime() { return Values().unscaledDeltaTime; }
    static float fixedDeltaTime() { return Values().fixedDeltaTime; }
    static void SetFixedDeltaTime(float value);
    static float fixedUnscaledDeltaTime() {
        const TimeState& s = Values();
        return s.timeScale > 0 ? s.fixedDeltaTime / s.timeScale : s.fixedDeltaTime;
    }
    static float maximumDeltaTime() { return Values().maximumDeltaTime; }
    static void SetMaximumDeltaTime(float value);
    static float timeScale() { return Values().timeScale; }
    static void SetTimeScale(float value);
    // Scaled time since start (the fixed time inside a fixed step).
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble() {
        const TimeState& s = Values();
        return s.inFixedStep ? s.fixedTime : s.time;
    }
    static float unscaledTime() { return static_cast<float>(Values().unscaledTime); }
    static double unscaledTimeAsDouble() { return Values().unscaledTime; }
    static float fixedTime() { return static_cast<float>(Values().fixedTime); }
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount() { return Values().frameCount; }
    static bool inFixedTimeStep() { return Values().inFixedStep; }

private:
    friend class Engine;
    // The running engine's values: set while an engine lives.
    static TimeState* s_values;
    static TimeState& Values() {
        if (!s_values) [[unlikely]]
            NoEngine();
        return *s_values;
    }
    [[noreturn]] static void NoEngine();
};

// Where the engine gets real time from. Headless runs and tests use a manual clock so a run
// is the same every time; the window uses the steady clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call returns the first frame's time).
    virtual double Advance() = 0;
    // Real seconds since the clock was made.
    virtual double Now() const = 0;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 60.0) : _step(step) {}
    double Advance() override;
    double Now() const override { return _now; }
    void SetStep(double step) { _step = step; }
    double Step() const { return _step; }
    // Makes the next frame last `seconds` instead of the step (once).
    void SetNextFrameDuration(double seconds) { _next = seconds; }

private:
    double _step;
    double _now = 0;
    double _next = -1;
};

class RealClock : public Clock {
public:
    RealClock();
    double Advance() override;
    double Now() const override;

private:
    double _start;
    double _last;
};

} // namespace engine
