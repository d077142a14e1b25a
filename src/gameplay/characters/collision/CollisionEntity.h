#pragma once
// On a collider of a character (a body part): forwards the collider's contacts and trigger
// volumes to the character's collision controller.

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Collider;
class Collision;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CharacterCollisionController;

class CollisionEntity : public engine::Behaviour {
public:
    engine::Event<CollisionEntity*, const engine::Collision&> OnCollide;
    engine::Event<CollisionEntity*, const engine::Collision&> OnCollideExitEvent;
    engine::Event<CollisionEntity*, engine::Collider*> OnTriggerCollide;
    engine::Event<CollisionEntity*, engine::Collider*> OnTriggerExitEvent;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    bool CanTakeObstacle() const { return _canTakeObstacle; }
    bool CanSendCollisions() const { return _canSendCollisions; }
    bool CanSendTriggerCollisions() const { return _canSendTriggerCollisions; }
    // Filled from the parents when empty.
    CharacterCollisionController* CharacterCollision();

    // Editor data.
    engine::Ref<CharacterCollisionController> _characterCollision;
    bool _canTakeObstacle = false;
    bool _canSendCollisions = false;
    bool _canSendTriggerCollisions = false;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
