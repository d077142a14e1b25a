/*
 * Awake() freezes the pieces and subscribes to the collision entity, whose events lead to
 * TriggerBreak() when _canCollisionBreak allows it. TriggerBreak() works once: it hides the intact
 * objects, then BreakSequence() pushes the pieces, plays the impact and queues the destruction of
 * the prop. The AddForce overloads for a single body go through Loosen(), because a piece has to
 * be unfrozen before a push can move it. BreakRandomFragment() works apart from this path and
 * takes its pieces out of _fragments.
 */
#include "gameplay/props/OneEntityBreakableObject.h"

#include "core/components/CommonCollisionEntity.h"
#include "core/singletons/DelayManager.h"
#include "gameplay/effects/EffectSpawner.h"
#include "gameplay/props/FragmentForces.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void OneEntityBreakableObject::Awake() {
    _aliveSwitcher.SwitchActivity(true, true);
    // The pieces must hold their place until Loosen() frees them, so gravity and hits may not move
    // them yet.
    for (const auto& ref : _fragments)
        if (engine::Rigidbody* body = ref.Get()) body->isKinematic = true;
    if (CommonCollisionEntity* entity = _mainCollisionEntity.Get()) {
        entity->CollisionEnteredEvent.Subscribe(this, &OneEntityBreakableObject::OnCollisionEntered);
        entity->TriggerEnteredEvent.Subscribe(this, &OneEntityBreakableObject::OnTriggerEntered);
    }
}

void OneEntityBreakableObject::OnDestroy() {
    // The entity is a separate component that may outlive this one, so both subscriptions are
    // taken back.
    if (CommonCollisionEntity* entity = _mainCollisionEntity.Get()) {
        entity->CollisionEnteredEvent.Unsubscribe(
            engine::Action<const engine::Collision&>(this, &OneEntityBreakableObject::OnCollisionEntered));
        entity->TriggerEnteredEvent.Unsubscribe(
            engine::Action<engine::Collider*>(this, &OneEntityBreakableObject::OnTriggerEntered));
    }
    // One handle is enough, as the routine is started only by the single break.
    if (!_destroyRoutine.IsEmpty() && DelayManager::HasInstance())
        if (DelayManager* delays = DelayManager::Instance()) delays->StopExecuter(_destroyRoutine);
}

void OneEntityBreakableObject::OnCollisionEntered(const engine::Collision& collision) {
    // The speed has to be above _durability; a hit of exactly that speed does nothing.
    if (_canCollisionBreak && glm::length(collision.relativeVelocity) > _durability) TriggerBreak();
}

void OneEntityBreakableObject::OnTriggerEntered(engine::Collider*) {
    CommonCollisionEntity* entity = _mainCollisionEntity.Get();
    // What entered does not matter, only that the entity's own collider is a trigger.
    engine::Collider* own = entity ? entity->Collider() : nullptr;
    if (_canCollisionBreak && own && own->isTrigger) TriggerBreak();
}

void OneEntityBreakableObject::TriggerBreak() {
    if (!_canBreak || _isBroken) return;
    // Set ahead of the events, so a handler calling TriggerBreak() again has no effect.
    _isBroken = true;
    _aliveSwitcher.SwitchActivity(false);
    OnBeforeBreak.Invoke();
    // An OnBeforeBreak handler may have destroyed the prop.
    if (!IsAlive()) return;
    BreakSequence();
    if (IsAlive()) OnBreak.Invoke();
}

void OneEntityBreakableObject::BreakSequence() {
    if (_explosiveForce > 0.f) {
        AddForce(_explosiveForce, 0);
    } else {
        for (const auto& ref : _fragments)
            if (engine::Rigidbody* body = ref.Get()) body->SetVelocity(engine::Vector3(0));
    }
    // The effect depends on the result of Impact(): when that is false, no effect is spawned.
    if (_breakImpact.Impact())
        if (EffectSpawner* effect = _breakEffect.Get()) effect->Spawn();
    if (_waitForDestroy > 0.f)
        if (DelayManager* delays = DelayManager::Instance()) {
            // Held as a Ref and tested later, since the prop may be destroyed by other means
            // during the wait.
            engine::Ref<engine::GameObject> prop(gameObject());
            _destroyRoutine = delays->ExecuteInTime(_waitForDestroy, [prop] {
                if (engine::GameObject* go = prop.Get()) engine::Destroy(go);
            });
        }
}

// Leaves _isBroken alone, so a full break can still follow and then pushes only the remaining
// pieces. An empty ref that is picked uses up one of the count.
void OneEntityBreakableObject::BreakRandomFragment(int count) {
    _aliveSwitcher.SwitchActivity(false);
    for (int i = 0; i < count && !_fragments.empty(); ++i) {
        // Relies on the integer Range leaving out its upper bound: with 4 pieces the index has to
        // be 0 to 3.
        const int index = engine::Random::Range(0, static_cast<int>(_fragments.size()));
        engine::Rigidbody* body = _fragments[index].Get();
        // Removed so that no later call picks or pushes this piece again; the pieces behind it
        // move down one index.
        _fragments.erase(_fragments.begin() + index);
        // Even with a force of 0 the piece is loosened and can fall.
        AddForce(body, _explosiveForce);
    }
}

void OneEntityBreakableObject::SwitchActivity(bool isActive) { _aliveSwitcher.SwitchActivity(isActive); }

// The body must not be null; the callers test it first. A piece moved to a root outside the prop
// is not destroyed along with the prop.
void OneEntityBreakableObject::Loosen(engine::Rigidbody* body) {
    if (engine::Transform* root = _fragmentsSpawnRoot.Get()) body->transform()->SetParent(root, true);
    // A kinematic body ignores forces, so this has to come before the push.
    body->isKinematic = false;
}

void OneEntityBreakableObject::AddForce(float force, int startIndex) {
    // Indices refer to the pieces still listed, which BreakRandomFragment() may have reduced. A
    // negative start is taken as 0.
    for (int i = std::max(0, startIndex); i < static_cast<int>(_fragments.size()); ++i)
        AddForce(_fragments[i].Get(), force);
}

void OneEntityBreakableObject::AddForce(engine::Rigidbody* body, float force) {
    if (!body) return;
    Loosen(body);
    FragmentForces::Random(body, force);
}

void OneEntityBreakableObject::AddForce(engine::Rigidbody* body, engine::Vector3 direction, float minForce,
                                        float maxForce) {
    if (!body) return;
    Loosen(body);
    FragmentForces::Directed(body, direction, minForce, maxForce);
}

void OneEntityBreakableObject::AddForce(engine::Rigidbody* body, engine::Vector3 force, engine::Vector3 torque) {
    if (!body) return;
    Loosen(body);
    FragmentForces::Apply(body, force, torque);
}

// The spawn root is registered as "FragmentsSpawnRoot", without the underscore of its member,
// unlike the other fields here.
const engine::TypeRegistration OneEntityBreakableObject::reflection =
    engine::TypeBuilder<OneEntityBreakableObject, engine::Behaviour>()
        .Field("_breakImpact", &OneEntityBreakableObject::_breakImpact)
        .Field("_explosiveForce", &OneEntityBreakableObject::_explosiveForce)
        .Field("_durability", &OneEntityBreakableObject::_durability)
        .Field("_waitForDestroy", &OneEntityBreakableObject::_waitForDestroy)
        .Field("_canCollisionBreak", &OneEntityBreakableObject::_canCollisionBreak)
        .Field("_fragments", &OneEntityBreakableObject::_fragments)
        .Field("_aliveSwitcher", &OneEntityBreakableObject::_aliveSwitcher)
        .Field("_mainCollisionEntity", &OneEntityBreakableObject::_mainCollisionEntity)
        .Field("_breakEffect", &OneEntityBreakableObject::_breakEffect)
        .Field("FragmentsSpawnRoot", &OneEntityBreakableObject::_fragmentsSpawnRoot);

} // namespace qv
