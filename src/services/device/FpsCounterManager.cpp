/*
 * Smooths real frame times into a rounded rate, which the tracker polls each frame while it is
 * active and reduces to one minimum per second. The counter runs on unscaled time, the tracker's
 * seconds on scaled time.
 */
#include "services/device/FpsCounterManager.h"

#include <cmath>

#include "core/math/MathUtils.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void FpsCounterManager::Update() { AddFrame(engine::Time::unscaledDeltaTime()); }

void FpsCounterManager::AddFrame(float realFrameTime) {
    // Moves a tenth of the way to the new frame time: from 0.02 s, one frame of 0.12 s gives 0.03
    // s, so the rate drops from 50 to 33.
    deltaTime += (realFrameTime - deltaTime) * 0.1f;
    // No frame time yet (or a clock that stood still): no rate rather than a division by zero.
    _currentFps = deltaTime > 0 && std::isfinite(deltaTime) ? MathUtils::RoundToInt(1.0f / deltaTime, ValueRoundType::Round) : 0;
}

void FpsTracker::Update() {
    if (!_isTrack) return;
    const FpsCounterManager* counter = FpsCounterManager::Instance();
    Track(counter ? counter->CurrentFps() : 0, engine::Time::deltaTime());
}

void FpsTracker::Track(int currentFps, float scaledFrameTime) {
    if (!_isTrack) return;
    const unsigned fps = currentFps > 0 ? static_cast<unsigned>(currentFps) : 0u;
    // A rate of 0 means none is known, so it is kept out of the overall minimum, though it does
    // count for the current second.
    if (fps != 0 && fps < _minFps) _minFps = fps;
    if (fps < _minFpsPerRange) _minFpsPerRange = fps;
    _fpsTimer += scaledFrameTime;
    _trackTimer += scaledFrameTime;
    if (_fpsTimer >= 1.f) {
        // Subtracting keeps the remainder: at 1.02 s the next second starts with 0.02 s.
        _fpsTimer -= 1.f;
        ++_timeIndex;
        ++_fpsCount;
        _fpsSum += _minFpsPerRange;
        if (_isDebug) _fps += std::to_string(_timeIndex) + ", " + std::to_string(_minFpsPerRange) + "\n";
        _minFpsPerRange = Unset;
    }
    if (_isDebug && _trackTimer >= _debugTrackTime) TrySendDebug();
}

void FpsTracker::FinishTrack() {
    _isTrack = false;
    if (_isDebug) TrySendDebug();
}

void FpsTracker::TrySendDebug() {
    // The flag is never cleared here, so FinishTrack writes nothing if the timed log already went
    // out.
    if (_isSend) return;
    _isSend = true;
    engine::Log::Info("==========\n" + _fps);
}

QV_REFLECT_TYPE(FpsCounterManager, engine::Behaviour);
QV_REFLECT_TYPE(FpsTracker, engine::Behaviour)
    .Field("_isDebug", &FpsTracker::_isDebug)
    .Field("_debugTrackTime", &FpsTracker::_debugTrackTime);

} // namespace qv
