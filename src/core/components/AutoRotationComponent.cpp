/*
 * Update reads the frame time of the chosen clock and hands it to Simulate, which turns the root
 * by speed times time.
 */
#include "core/components/AutoRotationComponent.h"

#include "core/time/TimeUtils.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Replaces any root loaded into the field before.
void AutoRotationComponent::Awake() { _root = transform(); }

void AutoRotationComponent::Update() { Simulate(TimeUtils::DeltaTime(_updateType)); }

// At the default speed of 50, a step of 0.02 turns the root by 1; a negative step turns it back.
void AutoRotationComponent::Simulate(float time) {
    if (engine::Transform* root = _root.Get()) root->Rotate(_axis, _speed * time, _rotateSpace);
}

const engine::TypeRegistration AutoRotationComponent::reflection =
    engine::TypeBuilder<AutoRotationComponent, engine::Behaviour>()
        .Field("_axis", &AutoRotationComponent::_axis)
        .Field("_speed", &AutoRotationComponent::_speed)
        .Field("_rotateSpace", &AutoRotationComponent::_rotateSpace)
        .Field("_updateType", &AutoRotationComponent::_updateType)
        .Field("_root", &AutoRotationComponent::_root);

} // namespace qv
