/*
 * Declares a shared counting core and two concrete timers that differ in the clock they follow.
 * Start and Stop handle registration with the updater, while the running flag alone decides
 * whether an update counts. Registration needs a shared owner, which is why the timers are made
 * through Create.
 */
#pragma once
// Count-up timers ticked by the custom updater: Timer on scaled frame time, UnscaledTimer on
// real time. Make them with Create() (the updater keeps a share while they run).

#include <memory>

#include "core/singletons/ICustomUpdate.h"
#include "platform/engine/runtime/Event.h"

namespace qv::CustomUpdate {

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
};

class TimerBase : public ITimer, public ICustomUpdate, public std::enable_shared_from_this<TimerBase> {
public:
    explicit TimerBase(float endValue) : _endValue(endValue) {}

    engine::Event<> OnComplete;
    // Carries the step just added, not the running total; read CurrentValue for that.
    engine::Event<float> OnTick;

    void Start() override;
    void Stop() override;
    // Only the flag changes: the timer stays registered and keeps its value, so Resume carries on
    // from there.
    void Pause() override { _isRunning = false; }
    void Resume() override { _isRunning = true; }
    void SwitchRunningState(bool isActive) { _isRunning = isActive; }
    // Zeroes the value and sets the flag without registering or unregistering, so it restarts a
    // timer that is already registered but does not replace Start.
    void Reset(bool shouldRun);
    // One tick of the whole end value, running or not.
    void Complete();
    // Stops the timer and drops the listeners of both events.
    void Clear();
    void CustomUpdate(float deltaTime) override;

    float EndValue() const { return _endValue; }
    float CurrentValue() const { return _currentValue; }
    bool IsRunning() const { return _isRunning; }

protected:
    // The hooks choose the updater list, and so the clock. Both must address the same list, or
    // Stop would leave the timer registered.
    virtual void RegisterSelf(std::shared_ptr<ICustomUpdate> self) = 0;
    virtual void UnregisterSelf(std::shared_ptr<ICustomUpdate> self) = 0;

private:
    void Tick(float d);
    bool _isRunning = false;
    // Compared with the summed steps, so an end value of 0 completes on the first tick.
    float _endValue;
    float _currentValue = 0;
};

class Timer : public TimerBase {
public:
    using TimerBase::TimerBase;
    static std::shared_ptr<Timer> Create(float endValue) { return std::make_shared<Timer>(endValue); }

protected:
    void RegisterSelf(std::shared_ptr<ICustomUpdate> self) override;
    void UnregisterSelf(std::shared_ptr<ICustomUpdate> self) override;
};

class UnscaledTimer : public TimerBase {
public:
    using TimerBase::TimerBase;
    static std::shared_ptr<UnscaledTimer> Create(float endValue) { return std::make_shared<UnscaledTimer>(endValue); }

protected:
    void RegisterSelf(std::shared_ptr<ICustomUpdate> self) override;
    void UnregisterSelf(std::shared_ptr<ICustomUpdate> self) override;
};

} // namespace qv::CustomUpdate
