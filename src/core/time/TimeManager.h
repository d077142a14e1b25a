#pragma once
// Owns the engine's time scale: sets it at once or changes it smoothly over real time, scales
// the physics step and the maximum frame time with it, and tells listeners when time is stopped
// (scale 0) or back to normal (scale 1) by an immediate set.

#include <functional>

#include "core/singletons/Singleton.h"
#include "core/time/TimeChangeInfo.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tween/Tween.h"

namespace qv {

class TimeManager : public Singleton<TimeManager> {
public:
    static constexpr float DefaultTimeScale = 1.0f;
    static constexpr float ZeroTimeScale = 0.0f;
    static constexpr float MaxTimeScale = 100.0f;

    engine::Event<> OnZeroTimeScaleSet;
    engine::Event<> OnDefaultTimeScaleSet;

    void Initialize() override;

    float CurrentValue() const;
    float GetTime(bool isUnscaled) const;
    float DefaultMaxDeltaTime() const { return _defaultMaxDeltaTime; }
    float DefaultFixedDeltaTime() const { return _defaultFixedDeltaTime; }

    void SetTimeScale(float newValue);
    void SetTimeScaleImmediate(float newValue) { SetTimeScale(newValue); }
    void SetDefaultImmediate() { SetTimeScale(DefaultTimeScale); }
    void SetZeroImmediate() { SetTimeScale(ZeroTimeScale); }

    engine::Tween SetTimeScale(const TimeChangeInfo& changeInfo, std::function<void()> callback = nullptr);
    engine::Tween SetDefault(float switchDuration, std::function<void()> callback = nullptr);
    void Set(float scale);
    void StopAll();

    void AdStop();
    void AdContinue();

    bool IsChanging() const { return _currentTweener.IsActive(); }

private:
    static bool Near(float a, float b) { return a - b < 0.001f && b - a < 0.001f; }
    // Finishes the running change and any change its completion started.
    void FinishRunning();

    bool _shouldChangeFixedDelta = true;
    engine::Tween _currentTweener;
    engine::Tween _adTweener;
    float _adTimeScale = DefaultTimeScale;
    float _defaultMaxDeltaTime = 0;
    float _defaultFixedDeltaTime = 0;
};

} // namespace qv
