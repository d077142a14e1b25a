/*
 * Sets each piece's body to interpolate when the linked prop raises OnBreak, with the subscription
 * held from OnEnable to OnDisable.
 */
#include "gameplay/props/BreakableInterpolate.h"

#include "gameplay/props/BreakableObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void BreakableInterpolate::OnEnable() {
    if (BreakableObject* prop = breakableObject.Get()) prop->OnBreak.Subscribe(this, &BreakableInterpolate::OnBreak);
}

void BreakableInterpolate::OnDisable() {
    // Builds the same object and method pair as OnEnable, so no subscription handle has to be
    // kept.
    if (BreakableObject* prop = breakableObject.Get())
        prop->OnBreak.Unsubscribe(engine::Action<>(this, &BreakableInterpolate::OnBreak));
}

void BreakableInterpolate::OnBreak() {
    BreakableObject* prop = breakableObject.Get();
    if (!prop) return;
    // The prop fills this list before it raises OnBreak; a break without pieces leaves the loop
    // empty.
    for (const auto& ref : prop->FragmentsRigidbodies())
        if (engine::Rigidbody* body = ref.Get()) body->interpolation = engine::RigidbodyInterpolation::Interpolate;
}

const engine::TypeRegistration BreakableInterpolate::reflection =
    engine::TypeBuilder<BreakableInterpolate, engine::Behaviour>().Field("breakableObject",
                                                                         &BreakableInterpolate::breakableObject);

} // namespace qv
