/*
 * Turns the time manager's stop and restore events into a single on/off switch that derived
 * handlers override. The component listens only while enabled, and OnDisable takes back the same
 * two subscriptions OnEnable made. A stop is remembered in _wasZero, which decides whether a later
 * restore has anything to switch back on.
 */
#include "core/time/TimeScaleHandler.h"

#include "core/time/TimeManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void TimeScaleHandler::OnEnable() {
    TimeManager* manager = TimeManager::Instance();
    if (!manager) return;
    manager->OnZeroTimeScaleSet.Subscribe(this, &TimeScaleHandler::ZeroTimeScaleSet);
    manager->OnDefaultTimeScaleSet.Subscribe(this, &TimeScaleHandler::DefaultTimeScaleSet);
}

void TimeScaleHandler::OnDisable() {
    // The manager may already be gone when the engine tears the scene down.
    if (!TimeManager::HasInstance()) return;
    TimeManager* manager = TimeManager::Instance();
    if (!manager) return;
    manager->OnZeroTimeScaleSet.Unsubscribe(engine::Action<>(this, &TimeScaleHandler::ZeroTimeScaleSet));
    manager->OnDefaultTimeScaleSet.Unsubscribe(engine::Action<>(this, &TimeScaleHandler::DefaultTimeScaleSet));
}

void TimeScaleHandler::ZeroTimeScaleSet() {
    _wasZero = true;
    SwitchActivity(false);
}

void TimeScaleHandler::DefaultTimeScaleSet() {
    // The default event also fires when the scale was already 1, so a restore without a recorded
    // stop is ignored.
    if (!_wasZero) return;
    _wasZero = false;
    SwitchActivity(true);
}

QV_REFLECT_TYPE(TimeScaleHandler, engine::Behaviour);

} // namespace qv
