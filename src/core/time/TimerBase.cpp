/*
 * Drives a count-up timer from registration to completion. Start registers it with the custom
 * updater, whose CustomUpdate calls feed Tick until the end value is reached; Tick then
 * unregisters it through Stop and raises OnComplete. The derived classes differ only in which
 * updater list they join.
 */
#include "core/time/TimerBase.h"

#include "core/singletons/CustomUpdater.h"
#include "platform/engine/basics/Log.h"

namespace qv::CustomUpdate {

void TimerBase::Start() {
    _currentValue = 0;
    _isRunning = true;
    auto self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("Timer: started without being made by Create(); it will not tick");
        return;
    }
    RegisterSelf(self);
}

void TimerBase::Stop() {
    _currentValue = 0;
    _isRunning = false;
    if (auto self = weak_from_this().lock()) UnregisterSelf(self);
}

void TimerBase::Reset(bool shouldRun) {
    _currentValue = 0;
    _isRunning = shouldRun;
}

void TimerBase::Complete() { Tick(_endValue); }

void TimerBase::Clear() {
    Stop();
    OnComplete.Clear();
    OnTick.Clear();
}

void TimerBase::CustomUpdate(float deltaTime) {
    if (_isRunning) Tick(deltaTime);
}

void TimerBase::Tick(float d) {
    // Keep the timer alive through its own callbacks.
    auto keep = weak_from_this().lock();
    _currentValue += d;
    const bool ended = _endValue <= _currentValue;
    // Capped so that OnTick listeners read exactly the end value on the last tick, though the step
    // they receive is not shortened.
    if (ended) _currentValue = _endValue;
    OnTick.Invoke(d);
    if (ended) {
        // Stopping first lets an OnComplete listener start the timer again without being undone
        // here; it also means listeners read a current value of 0.
        Stop();
        OnComplete.Invoke();
        // Completion listeners serve one run, while OnTick listeners stay; a restarted timer needs
        // new completion listeners.
        OnComplete.Clear();
    }
}

void Timer::RegisterSelf(std::shared_ptr<ICustomUpdate> self) { CustomUpdater::Instance()->Register(std::move(self)); }
void Timer::UnregisterSelf(std::shared_ptr<ICustomUpdate> self) { CustomUpdater::Instance()->Unregister(self); }
void UnscaledTimer::RegisterSelf(std::shared_ptr<ICustomUpdate> self) {
    CustomUpdater::Instance()->RegisterUnscaled(std::move(self));
}
void UnscaledTimer::UnregisterSelf(std::shared_ptr<ICustomUpdate> self) {
    CustomUpdater::Instance()->UnregisterUnscaled(self);
}

} // namespace qv::CustomUpdate
