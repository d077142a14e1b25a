#include "core/time/TimeManager.h"

#include "core/state/GameContainer.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/tween/Tweens.h"

namespace qv {

void TimeManager::Initialize() {
    Singleton::Initialize();
    // Without a game container (no template) the physics step follows the scale, the default.
    if (GameContainer* container = GameContainer::Instance())
        _shouldChangeFixedDelta = container->ShouldChangeFixedDeltaTimeInTimeManager();
    _defaultMaxDeltaTime = engine::Time::maximumDeltaTime();
    _defaultFixedDeltaTime = engine::Time::fixedDeltaTime();
}

float TimeManager::CurrentValue() const { return engine::Time::timeScale(); }

float TimeManager::GetTime(bool isUnscaled) const {
    return isUnscaled ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

void TimeManager::SetTimeScale(float newValue) {
    if (Near(newValue, DefaultTimeScale))
        OnDefaultTimeScaleSet.Invoke();
    else if (Near(newValue, ZeroTimeScale))
        OnZeroTimeScaleSet.Invoke();
    FinishRunning();
    Set(newValue);
}

void TimeManager::Set(float scale) {
    // The engine refuses such a scale; the step and frame time must not follow it either.
    if (!(scale >= 0.f) || scale > MaxTimeScale) {
        engine::Log::Error("TimeManager: time scale " + std::to_string(scale) + " refused (0 to 100)");
        return;
    }
    if (Near(scale, ZeroTimeScale)) {
        engine::Time::SetMaximumDeltaTime(0);
    } else {
        if (_shouldChangeFixedDelta) engine::Time::SetFixedDeltaTime(_defaultFixedDeltaTime * scale);
        engine::Time::SetMaximumDeltaTime(_defaultMaxDeltaTime * scale);
    }
    engine::Time::SetTimeScale(scale);
}

engine::Tween TimeManager::SetTimeScale(const TimeChangeInfo& changeInfo, std::function<void()> callback) {
    FinishRunning();
    engine::Tween tween = engine::Tweens::To<float>([] { return engine::Time::timeScale(); },
                                                    [this](float value) { Set(value); }, changeInfo.TimeScale,
                                                    changeInfo.SwitchDuration)
                              .SetUpdate(true);
    if (changeInfo.Ease == engine::Ease::INTERNAL_Custom)
        tween.SetEase(changeInfo.SwitchCurve);
    else
        tween.SetEase(changeInfo.Ease);
    tween.OnComplete([this, callback = std::move(callback)] {
        _currentTweener = {};
        if (callback) callback();
    });
    _currentTweener = tween;
    return tween;
}

engine::Tween TimeManager::SetDefault(float switchDuration, std::function<void()> callback) {
    TimeChangeInfo info(DefaultTimeScale, switchDuration);
    return SetTimeScale(info, std::move(callback));
}

void TimeManager::StopAll() {
    // Forgotten before it completes: its callback may start the next change, which stays.
    engine::Tween running = _currentTweener;
    _currentTweener = {};
    if (!running.IsActive()) return;
    running.Complete(true);
    if (running.IsActive()) running.Kill(false);
}

void TimeManager::FinishRunning() {
    // A callback that always starts another change would chain for ever: past a few links the
    // rest is dropped unfinished.
    constexpr int MaxChained = 8;
    for (int i = 0; i < MaxChained && _currentTweener.IsActive(); ++i) StopAll();
    if (_currentTweener.IsActive()) {
        engine::Log::Warning("TimeManager: time-scale changes keep starting each other; the last one is dropped");
        engine::Tween dropped = _currentTweener;
        _currentTweener = {};
        dropped.Kill(false);
    }
}

void TimeManager::AdStop() {
    if (_currentTweener.IsActive()) {
        _currentTweener.Pause();
        _adTweener = _currentTweener;
        _currentTweener = {};
    } else {
        _adTimeScale = engine::Time::timeScale();
    }
    SetTimeScale(ZeroTimeScale);
}

void TimeManager::AdContinue() {
    if (_adTweener.IsActive()) {
        // The resumed change is the current one again, so a later set finishes it.
        _currentTweener = _adTweener;
        _adTweener = {};
        _currentTweener.Play();
        return;
    }
    _adTweener = {};
    SetTimeScale(_adTimeScale);
}

} // namespace qv
