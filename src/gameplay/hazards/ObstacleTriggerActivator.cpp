/*
 * Turns a living character's contact into a timed run of the linked trap. The contact switches the
 * trap and the extra objects on, a delayed call switches them off, and the stored routine handle
 * both names that call and locks the plate until it has run.
 */
#include "gameplay/hazards/ObstacleTriggerActivator.h"

#include "core/math/MathUtils.h"
#include "core/singletons/DelayManager.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void ObstacleTriggerActivator::OnStart() {
    ObstacleTriggerBase::OnStart();
    // The trap starts switched off, whatever state it was set up with; a missing trap is skipped.
    if (ObstacleTriggerBase* trap = _damageTrigger.Get()) trap->Deactivate();
}

void ObstacleTriggerActivator::AliveTrigger(CharacterBase* character) {
    ObstacleTriggerBase::AliveTrigger(character);
    if (_activateRoutine) return;
    SetAnimatorTrigger(ActivateAnimation());
    if (ObstacleTriggerBase* trap = _damageTrigger.Get()) trap->Activate();
    _objectsSwitcherOnActivation.SwitchActivity(true);
    // With no active time no handle is stored, so nothing switches the trap off and a later
    // contact runs the activation again.
    if (MathUtils::IsEquals(_activeTime, 0.f, MathUtils::Accuracy)) return;
    engine::Ref<ObstacleTriggerActivator> self(this);
    _activateRoutine = DelayManager::Instance()->ExecuteInTime(_activeTime, [self] {
        if (self) self->SwitchOff();
    });
}

void ObstacleTriggerActivator::SwitchOff() {
    SetAnimatorTrigger(DeactivateAnimation());
    if (ObstacleTriggerBase* trap = _damageTrigger.Get()) trap->Deactivate();
    _objectsSwitcherOnActivation.SwitchActivity(false);
    // Clearing the handle unlocks the plate for the next contact.
    _activateRoutine = {};
}

void ObstacleTriggerActivator::Dispose() {
    ObstacleTriggerBase::Dispose();
    if (_activateRoutine) DelayManager::Instance()->StopExecuter(_activateRoutine);
    _activateRoutine = {};
}

const engine::TypeRegistration ObstacleTriggerActivator::reflection =
    engine::TypeBuilder<ObstacleTriggerActivator, ObstacleTriggerBase>()
        .Field("_damageTrigger", &ObstacleTriggerActivator::_damageTrigger)
        .Field("_activeTime", &ObstacleTriggerActivator::_activeTime)
        .Field("_objectsSwitcherOnActivation", &ObstacleTriggerActivator::_objectsSwitcherOnActivation);

} // namespace qv
