/*
 * Switches one alarm light on and off, keeping its spawned effect and its animation in step.
 * PlayAlarm and StopAlarm share the playing flag and the effect handle, and both work without an
 * effect or an animation set.
 */
#include "gameplay/alarm/AlarmObject.h"

#include "gameplay/effects/EffectSpawner.h"
#include "gameplay/effects/EffectsManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AlarmObject::Start() {
    // PlayAlarm may come before Start; the flag keeps Start from switching a running animation
    // off.
    if (!_isPlaying)
        if (engine::Behaviour* animation = _alarmAnimation.Get()) animation->SetEnabled(false);
}

void AlarmObject::PlayAlarm() {
    _isPlaying = true;
    if (EffectSpawner* effect = _alarmEffect.Get()) {
        // A second alarm while one sounds keeps the running effect instead of leaking it.
        if (!_spawnedEffect || _spawnedEffect.IsDestroyed()) {
            _spawnedEffect = effect->Spawn();
            _spawnedEffect.CancelDestroy();
        }
    }
    if (engine::Behaviour* animation = _alarmAnimation.Get()) animation->SetEnabled(true);
}

void AlarmObject::StopAlarm() {
    _isPlaying = false;
    if (_spawnedEffect) EffectsManager::Instance()->DestroyEffect(_spawnedEffect);
    // With the handle cleared, a second stop destroys nothing and the next alarm spawns a new
    // effect.
    _spawnedEffect = {};
    if (engine::Behaviour* animation = _alarmAnimation.Get()) animation->SetEnabled(false);
}

const engine::TypeRegistration AlarmObject::reflection =
    engine::TypeBuilder<AlarmObject, engine::Behaviour>()
        .Field("_alarmEffect", &AlarmObject::_alarmEffect)
        .Field("_alarmAnimation", &AlarmObject::_alarmAnimation);

} // namespace qv
