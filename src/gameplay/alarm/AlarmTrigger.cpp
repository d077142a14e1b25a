/*
 * Turns a team contact with the ray into a level alarm, once per arming. The contact disarms and
 * recolours the ray and hands ResetRay to the controller as the stop callback, so the ray is ready
 * again when the alarm stops.
 */
#include "gameplay/alarm/AlarmTrigger.h"

#include "gameplay/alarm/AlarmController.h"
#include "gameplay/flow/LevelBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/SpriteRenderer.h"

namespace qv {

void AlarmTrigger::OnStart() {
    TriggerBase::OnStart();
    ResetRay();
}

void AlarmTrigger::ResetRay() {
    _canAlarm = true;
    SetRayColor(_defaultRayColor);
}

void AlarmTrigger::SetRayColor(const engine::Color& color) {
    if (engine::SpriteRenderer* sprite = _raySprite.Get()) sprite->color = color;
}

void AlarmTrigger::PlayerTeamTrigger(CharacterBase*) {
    // No contact sound and no switch-off: the ray stays and only re-arms at a revive.
    if (!_canAlarm) return;
    LevelBase* level = CurrentGameLevel();
    AlarmController* alarm = level ? level->GetAlarmController() : nullptr;
    // Leaving before the flag changes keeps the ray armed when there is no controller to stop the
    // alarm later.
    if (!alarm) return;
    // Disarmed before the call, so a contact during PlayAlarm cannot drop a second set of enemies.
    _canAlarm = false;
    SetRayColor(_alarmRayColor);
    // The controller keeps the callback until the stop, by which time the ray may be gone.
    engine::Ref<AlarmTrigger> self(this);
    alarm->PlayAlarm(_spawnEnemiesRoot.Get(), [self] {
        if (self) self->ResetRay();
    }, "camera_lose");
}

const engine::TypeRegistration AlarmTrigger::reflection =
    engine::TypeBuilder<AlarmTrigger, TriggerBase>()
        .Field("_spawnEnemiesRoot", &AlarmTrigger::_spawnEnemiesRoot)
        .Field("_raySprite", &AlarmTrigger::_raySprite)
        .Field("_defaultRayColor", &AlarmTrigger::_defaultRayColor)
        .Field("_alarmRayColor", &AlarmTrigger::_alarmRayColor);

} // namespace qv
