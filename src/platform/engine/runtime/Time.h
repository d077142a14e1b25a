#pragma once
// Frame time as the game reads it. The engine owns the values; this class only reads them
// (and sets the few that game code may change: time scale, fixed step, maximum frame time).

namespace engine {

class Time {
public:
    // Scaled frame time (the fixed step inside a fixed step).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float value);
    static float fixedUnscaledDeltaTime();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float value);
    static float timeScale();
    static void SetTimeScale(float value);
    // Scaled time since start (the fixed time inside a fixed step).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static bool inFixedTimeStep();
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
