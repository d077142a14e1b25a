/*
 * Passes the physics callbacks of one body part on as events, with the entity itself as the first
 * argument, so that one listener can serve many parts.
 */
#include "gameplay/characters/collision/CollisionEntity.h"

#include "gameplay/characters/collision/CharacterCollisionController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Called only for its side effect, which is to fill the cached controller.
void CollisionEntity::Awake() { CharacterCollision(); }

CharacterCollisionController* CollisionEntity::CharacterCollision() {
    // A search that finds nothing leaves the reference empty, so the next call searches again.
    if (!_characterCollision) _characterCollision = GetComponentInParent<CharacterCollisionController>(true);
    return _characterCollision.Get();
}

// These four raise their events whatever the sending flags say; the collision controller reads the
// flags when it subscribes and so decides what it hears.
void CollisionEntity::OnCollisionEnter(const engine::Collision& collision) { OnCollide.Invoke(this, collision); }
void CollisionEntity::OnCollisionExit(const engine::Collision& collision) { OnCollideExitEvent.Invoke(this, collision); }
void CollisionEntity::OnTriggerEnter(engine::Collider* other) { OnTriggerCollide.Invoke(this, other); }
void CollisionEntity::OnTriggerExit(engine::Collider* other) { OnTriggerExitEvent.Invoke(this, other); }

const engine::TypeRegistration CollisionEntity::reflection =
    engine::TypeBuilder<CollisionEntity, engine::Behaviour>()
        .Field("_characterCollision", &CollisionEntity::_characterCollision)
        .Field("_canTakeObstacle", &CollisionEntity::_canTakeObstacle)
        .Field("_canSendCollisions", &CollisionEntity::_canSendCollisions)
        .Field("_canSendTriggerCollisions", &CollisionEntity::_canSendTriggerCollisions);

} // namespace qv
