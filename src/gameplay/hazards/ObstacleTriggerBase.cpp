/*
 * Gives the traps their shared animator triggers and registers the fields common to them. The
 * trigger ids are hashed from their names on first use and kept in function statics, so later
 * calls only return the number; without an animator, setting a trigger does nothing.
 */
#include "gameplay/hazards/ObstacleTriggerBase.h"

#include "platform/animation/Animator.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

int ObstacleTriggerBase::ActivateAnimation() {
    static const int id = engine::Animator::StringToHash("Activate");
    return id;
}

int ObstacleTriggerBase::DeactivateAnimation() {
    static const int id = engine::Animator::StringToHash("Deactivate");
    return id;
}

void ObstacleTriggerBase::SetAnimatorTrigger(int id) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(id);
}

const engine::TypeRegistration ObstacleTriggerBase::reflection =
    engine::TypeBuilder<ObstacleTriggerBase, TriggerBase>()
        .Field("_animator", &ObstacleTriggerBase::_animator)
        .Field("_isActive", &ObstacleTriggerBase::_isActive);

} // namespace qv
