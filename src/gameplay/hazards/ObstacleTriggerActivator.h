#pragma once
// A touch plate: a living character's contact switches its trap on, and after the active time
// off again, when the plate may fire again; contacts while the trap is on only play the sound.
// An active time of 0 leaves the trap on for good.

#include "gameplay/hazards/ObstacleTriggerBase.h"
#include "platform/tasks/Routine.h"
#include "ui/SceneObjectsSwitcher.h"

namespace qv {

class ObstacleTriggerActivator : public ObstacleTriggerBase {
public:
    void AliveTrigger(CharacterBase* character) override;
    // Also stops the pending switch-off.
    void Dispose() override;

    bool HasPendingSwitchOff() const { return static_cast<bool>(_activateRoutine); }

    // Editor data.
    engine::Ref<ObstacleTriggerBase> _damageTrigger;
    float _activeTime = 0;
    SceneObjectsSwitcher _objectsSwitcherOnActivation;

protected:
    void OnStart() override;

private:
    static const engine::TypeRegistration reflection;
    void SwitchOff();
    engine::RoutineHandle _activateRoutine;
};

} // namespace qv
