/*
 * Physics callbacks come in and go out as events while the matching track flag is on. The flags
 * filter only this relay; the physics response itself is governed by SwitchActivity, which leaves
 * flags and subscribers alone.
 */
#include "core/components/CommonCollisionEntity.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void CommonCollisionEntity::OnTriggerEnter(engine::Collider* other) {
    if (_isTrackTrigger) TriggerEnteredEvent.Invoke(other);
}

void CommonCollisionEntity::OnCollisionEnter(const engine::Collision& collision) {
    if (_isTrackCollision) CollisionEnteredEvent.Invoke(collision);
}

void CommonCollisionEntity::SwitchActivity(bool isActive) {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(isActive);
    // Collider and body are handled separately, so an entity with just one of them still switches.
    // Going kinematic when inactive keeps the body from falling while it has no contacts to hold
    // it.
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->detectCollisions = isActive;
        body->isKinematic = !isActive;
    }
}

// Replaces the references only: the new parts keep their present state until SwitchActivity is
// called.
void CommonCollisionEntity::Setup(engine::Collider* collider, engine::Rigidbody* rigidbody, engine::Component* owner) {
    _collider = collider;
    _rigidbody = rigidbody;
    _owner = owner;
}

const engine::TypeRegistration CommonCollisionEntity::reflection =
    engine::TypeBuilder<CommonCollisionEntity, engine::Behaviour>()
        .Field("_isTrackTrigger", &CommonCollisionEntity::_isTrackTrigger)
        .Field("_isTrackCollision", &CommonCollisionEntity::_isTrackCollision)
        .Field("_collider", &CommonCollisionEntity::_collider)
        .Field("_rigidbody", &CommonCollisionEntity::_rigidbody)
        .Field("_owner", &CommonCollisionEntity::_owner);

} // namespace qv
