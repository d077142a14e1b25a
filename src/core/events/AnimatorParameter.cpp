/*
 * Each parameter type forwards its name, and its value where it has one, to the matching Animator
 * setter, and ignores a null animator. Callers can hold the base class and let the virtual call
 * choose the setter.
 */
#include "core/events/AnimatorParameter.h"

#include "platform/animation/Animator.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv::AnimatorUtills {

void Bool::PushToAnimator(engine::Animator* animator) const {
    if (animator) animator->SetBool(Name, Value);
}

void Float::PushToAnimator(engine::Animator* animator) const {
    if (animator) animator->SetFloat(Name, Value);
}

void Int::PushToAnimator(engine::Animator* animator) const {
    if (animator) animator->SetInteger(Name, Value);
}

void Trigger::PushToAnimator(engine::Animator* animator) const {
    if (animator) animator->SetTrigger(Name);
}

// Name is registered on the base alone; the four types below name that base and add just their own
// Value, which Trigger lacks.
QV_REFLECT_RECORD(AnimatorParameter).Field("Name", &AnimatorParameter::Name);
QV_REFLECT_TYPE(Bool, AnimatorParameter).Field("Value", &Bool::Value);
QV_REFLECT_TYPE(Float, AnimatorParameter).Field("Value", &Float::Value);
QV_REFLECT_TYPE(Int, AnimatorParameter).Field("Value", &Int::Value);
QV_REFLECT_TYPE(Trigger, AnimatorParameter);

} // namespace qv::AnimatorUtills
