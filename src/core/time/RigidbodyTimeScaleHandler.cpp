/*
 * Remembers a body's kinematic flag when time stops, forces it on, and restores it afterwards.
 */
#include "core/time/RigidbodyTimeScaleHandler.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void RigidbodyTimeScaleHandler::Awake() {
    // A body assigned in the editor takes precedence over the lookup.
    if (!_rigidbody) _rigidbody = gameObject()->GetComponent<engine::Rigidbody>();
}

void RigidbodyTimeScaleHandler::ZeroTimeScaleSet() {
    // A second notice while already stopped would remember the kinematic state this handler set.
    if (!WasZero())
        if (engine::Rigidbody* body = _rigidbody.Get()) _prevValue = body->isKinematic;
    // Must follow the read above, because switching to inactive overwrites the flag.
    TimeScaleHandler::ZeroTimeScaleSet();
}

void RigidbodyTimeScaleHandler::SwitchActivity(bool isActive) {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    // A body that was already kinematic stays so after time returns.
    body->isKinematic = isActive ? _prevValue : true;
}

QV_REFLECT_TYPE(RigidbodyTimeScaleHandler, TimeScaleHandler).Field("_rigidbody", &RigidbodyTimeScaleHandler::_rigidbody);

} // namespace qv
