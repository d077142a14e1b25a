/*
 * Enabling caches the own transform, takes the authored target and hooks Refresh into the chosen
 * updater list; disabling unhooks it. Each Refresh then copies the position, the rotation or both
 * from the current target.
 */
#include "core/components/AttachedSceneObject.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AttachedSceneObject::OnEnable() {
    _transform = transform();
    // Every enable goes back to the authored target, replacing one given through SetTarget
    // earlier.
    SetTarget(_target.Get());
    _updater.Add(_updateType, engine::Action<>(this, &AttachedSceneObject::Refresh));
}

void AttachedSceneObject::OnDisable() {
    _updater.Remove();
}

// Null is accepted and makes Refresh leave the object where it is.
void AttachedSceneObject::SetTarget(engine::Transform* target) {
    _currentTarget = target;
    _isTargetNotNull = target != nullptr;
}

void AttachedSceneObject::Refresh() {
    // A destroyed target reads empty: the object stays where it was last placed.
    engine::Transform* target = _currentTarget.Get();
    engine::Transform* own = _transform.Get();
    if (!target || !own) return;
    if (_shouldAttachPosition) own->SetPosition(target->position());
    if (_shouldAttachRotation) own->SetRotation(target->rotation());
}

const engine::TypeRegistration AttachedSceneObject::reflection =
    engine::TypeBuilder<AttachedSceneObject, engine::Behaviour>()
        .Field("_target", &AttachedSceneObject::_target)
        .Field("_shouldAttachPosition", &AttachedSceneObject::_shouldAttachPosition)
        .Field("_shouldAttachRotation", &AttachedSceneObject::_shouldAttachRotation)
        .Field("_updateType", &AttachedSceneObject::_updateType);

} // namespace qv
