#pragma once
// The frame-rate counter: a smoothed real frame time and the frames per second it gives, read
// by the frame-rate tracker and the debug screens.

#include <string>

#include "core/singletons/Singleton.h"

namespace qv {

class FpsCounterManager : public SingletonComponent<FpsCounterManager> {
public:
    void Update() override;
    int CurrentFps() const { return _currentFps; }
    float SmoothedDeltaTime() const { return deltaTime; }

    // Takes one frame of `realFrameTime` seconds (what Update does with the real frame time).
    void AddFrame(float realFrameTime);

    float deltaTime = 0;

private:
    int _currentFps = 0;
};

// Tracks the lowest frame rate of each second between StartTrack and FinishTrack: their
// average and the lowest of all. With _isDebug it collects one line per second and writes them
// to the log once, after _debugTrackTime seconds or at FinishTrack.
class FpsTracker : public engine::Behaviour {
public:
    void Update() override;
    void StartTrack() { _isTrack = true; }
    void FinishTrack();
    unsigned AvgFps() const { return _fpsCount == 0 ? 0u : _fpsSum / _fpsCount; }
    unsigned MinFps() const { return _minFps; }
    void TrySendDebug();

    // Takes one frame: the current frame rate and the scaled frame time (what Update passes).
    void Track(int currentFps, float scaledFrameTime);

    // Editor data.
    bool _isDebug = false;
    float _debugTrackTime = 60.f;

private:
    static constexpr unsigned Unset = ~0u;
    bool _isTrack = false;
    bool _isSend = false;
    unsigned _fpsCount = 0;
    unsigned _fpsSum = 0;
    unsigned _minFps = Unset;
    unsigned _minFpsPerRange = Unset;
    float _fpsTimer = 0;
    float _trackTimer = 0;
    int _timeIndex = 0;
    std::string _fps;
};

} // namespace qv
