/*
 * Turns the device clock into game time and counts down to the next midnight. Initialize takes the
 * first target date and subscribes Refresh to the hub's update event. Each Refresh then publishes
 * the time left or, once the target has passed, takes a new target and raises the day event.
 */
#include "services/CommonDateManager.h"

#include "core/singletons/MainGameComponent.h"
#include "platform/device/DeviceClock.h"
#include "save/QuorvalenSave.h"
#include "services/CommonDateSaveData.h"

namespace qv {

CommonDateManager::~CommonDateManager() {
    if (MainGameComponent* hub = _hub.Get())
        hub->OftenUpdateEvent.Unsubscribe(this, &CommonDateManager::Refresh);
}

void CommonDateManager::Initialize() {
    Singleton<CommonDateManager>::Initialize();
    // The debug offset is saved: read it before the first time is taken.
    QuorvalenSave::Instance();
    // Must precede the Refresh below, which measures against this date.
    _nextDayDate = NextDay();
    _hub = engine::Ref<MainGameComponent>(MainGameComponent::Instance());
    if (MainGameComponent* hub = _hub.Get())
        hub->OftenUpdateEvent.Subscribe(this, &CommonDateManager::Refresh);
    Refresh();
}

engine::DateTime CommonDateManager::Now() const {
    const engine::DateTime local = engine::DeviceClock::LocalNow();
    return CommonDateSaveData::IsDebug ? local.Add(CommonDateSaveData::DebugOffset) : local;
}

void CommonDateManager::AddDebugTime(engine::TimeSpan span) {
    CommonDateSaveData::IsDebug = true;
    // Offsets add up: two calls of one day move the clock two days ahead. The timer and the day
    // event follow at the next Refresh.
    CommonDateSaveData::DebugOffset += span;
}

void CommonDateManager::ClearDebug() {
    CommonDateSaveData::IsDebug = false;
    CommonDateSaveData::DebugOffset = engine::TimeSpan::Zero();
}

void CommonDateManager::Refresh() {
    const engine::TimeSpan left = _nextDayDate - Now();
    // Exactly zero left still counts as the old day. A clock set back only makes the remaining
    // time longer and raises no event.
    if (left >= engine::TimeSpan::Zero()) {
        NextDayTimer.SetValue(left);
        return;
    }
    // However many midnights were crossed (a debug jump, a changed device clock), one event.
    _nextDayDate = NextDay();
    // The time is read anew and may already be past the new target, so the published value is held
    // at zero or above.
    const engine::TimeSpan fresh = _nextDayDate - Now();
    NextDayTimer.SetValue(fresh < engine::TimeSpan::Zero() ? engine::TimeSpan::Zero() : fresh);
    OnDayChanged.Invoke();
}

} // namespace qv
