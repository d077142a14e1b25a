#pragma once
// The lock object of one lock attempt: its countdown, its settings, its lock screen and its one
// end. An attempt ends exactly once (solved, countdown expiry, skip video or the debug switch);
// EndGame stops the countdown and everything the lock started, and any later end is ignored,
// so a late answer can neither reopen a lost lock nor lose an opened one.

#include <functional>
#include <memory>
#include <string>

#include "gameplay/locks/ILock.h"
#include "gameplay/locks/LockSettings.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class BaseLockController : public engine::Behaviour, public ILock {
public:
    // (isOpenLock, isSkipped), raised once when the attempt ends.
    engine::Event<bool, bool> OpenLockEvent;
    // Seconds left, every frame the countdown runs.
    engine::Event<float> GameTimeChangedEvent;

    engine::SubscriptionToken SubscribeOpenLock(engine::Action<bool, bool> handler) override;
    void UnsubscribeOpenLock(engine::SubscriptionToken token) override;

    // The camera preset shown while the lock is played.
    virtual std::string CameraType() const = 0;
    // Recorded on the level when the lock fails.
    virtual std::string LoseType() const = 0;
    virtual qv::TutorialType TutorialType() const = 0;

    // Keeps the settings and puts their time on the countdown.
    virtual void SetSettings(std::shared_ptr<BaseLockSettings> settings);
    void Update() override { LockUpdate(); }
    // The countdown; locks that play per frame run it first.
    virtual void LockUpdate();

    // Shows the tutorial first when the settings ask for it, else the lock screen; the callback
    // runs once the lock screen is up.
    void ShowLockScreen(std::function<void()> callback);
    // Shows this lock's screen, then runs the stored callback.
    virtual void ShowLockScreen();
    // Starts the countdown (with the debug switch the lock opens at once). Nothing once ended.
    void PrepareLock();
    // Ends the attempt; only the first call counts.
    virtual void EndGame(bool isOpenLock, bool isSkipped);
    void CompleteLock() { EndGame(true, false); }
    void SkipLock() { EndGame(true, true); }
    void InvokeTimeChange(float value) { GameTimeChangedEvent.Invoke(value); }

    bool IsOpen() const { return _isOpen; }
    bool IsTimerActive() const { return _isTimerActive; }
    bool IsEnded() const { return _isEnded; }
    float GameTime() const { return _gameTime; }
    const std::shared_ptr<BaseLockSettings>& Settings() const { return _settings; }

    void OnDestroy() override;

protected:
    // Pauses or resumes the countdown of a running attempt; nothing once ended.
    void SetTimerActive(bool isActive);
    // Stops what the lock started (input, delayed calls); runs once, before OpenLockEvent.
    virtual void StopLock() {}
    // The show callback for this lock's screen: the stored callback (the countdown's start)
    // runs once the screen is up, not while it is still coming in.
    std::function<void()> ContinueWhenScreenShown();

    float _gameTime = 0;
    std::shared_ptr<BaseLockSettings> _settings;
    std::function<void()> _showCallback;

private:
    static const engine::TypeRegistration reflection;
    bool _isOpen = false;
    bool _isTimerActive = false;
    bool _isEnded = false;
};

} // namespace qv
