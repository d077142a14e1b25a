#pragma once
// Relays the trigger and collision entries of its collider to whoever owns it (breakable props
// listen here), and switches the collider and its body on and off together.

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
class Collider;
class Collision;
class Rigidbody;
} // namespace engine

namespace qv {

class CommonCollisionEntity : public engine::Behaviour {
public:
    engine::Event<engine::Collider*> TriggerEnteredEvent;
    engine::Event<const engine::Collision&> CollisionEnteredEvent;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Active means simulated: the collider on, the body detecting collisions and not kinematic.
    void SwitchActivity(bool isActive);

    engine::Collider* Collider() const { return _collider.Get(); }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    engine::Component* Owner() const { return _owner.Get(); }
    void Setup(engine::Collider* collider, engine::Rigidbody* rigidbody, engine::Component* owner);

private:
    static const engine::TypeRegistration reflection;
    bool _isTrackTrigger = true;
    bool _isTrackCollision = true;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Component> _owner;
};

} // namespace qv
