/*
 * Turns its transform a little each time the chosen hub updater list runs. Enabling adds Refresh
 * to that list and disabling removes it; Refresh passes the frame time to Rotate, which can also
 * be called directly with a time step.
 */
#include "core/components/RotatableSceneObject.h"

#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void RotatableSceneObject::OnEnable() { _updater.Add(_updateType, engine::Action<>(this, &RotatableSceneObject::Refresh)); }
void RotatableSceneObject::OnDisable() { _updater.Remove(); }

// Inside a physics step the engine reports the step length as the frame time.
void RotatableSceneObject::Refresh() { Rotate(engine::Time::deltaTime()); }

void RotatableSceneObject::Rotate(float deltaTime) {
    switch (_spaceType) {
    // Speeds are per second: 90 about y with a step of 0.02 turns by 1.8. Local uses the object's
    // own axes, World the fixed ones.
    case SpaceType::Local: transform()->Rotate(_rotateVector * deltaTime, engine::Space::Self); break;
    case SpaceType::World: transform()->Rotate(_rotateVector * deltaTime, engine::Space::World); break;
    case SpaceType::None: break;
    }
}

QV_REFLECT_ENUM(SpaceType).Value("None", SpaceType::None).Value("Local", SpaceType::Local).Value("World", SpaceType::World);

const engine::TypeRegistration RotatableSceneObject::reflection =
    engine::TypeBuilder<RotatableSceneObject, engine::Behaviour>()
        .Field("_rotateVector", &RotatableSceneObject::_rotateVector)
        .Field("_spaceType", &RotatableSceneObject::_spaceType)
        .Field("_updateType", &RotatableSceneObject::_updateType);

} // namespace qv
