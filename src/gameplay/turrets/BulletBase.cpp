/*
 * Runs a pooled bullet from launch to return. ResetFlight opens a use and ReturnToPool closes it;
 * between them _isInFlight is true, and damage, ageing and destruction all depend on that flag.
 * Collisions and trigger contacts both end in TryDamage, which differs only in whether a hit on
 * something other than a character stops the bullet. Derived bullets supply the motion through
 * OnUpdate, or through OnLaunch and a physics step.
 */
#include "gameplay/turrets/BulletBase.h"

#include "audio/Sound3dSfxSource.h"
#include "core/pools/PoolUtils.h"
#include "core/scene/LayerUtills.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/characters/collision/CharacterCollisionController.h"
#include "gameplay/characters/collision/CollisionEntity.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void BulletBase::OnEnable() { ResetFlight(); }

void BulletBase::ResetFlight() {
    _age = 0;
    // Range is measured from here, so the bullet has to be placed before the reset; moving it
    // afterwards would count as distance flown.
    _startPosition = transform()->position();
    _isInFlight = true;
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // A reused body still carries the speed and spin of its last flight, which would add to
        // the new launch.
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
    }
    // Called last, so a derived launch starts from cleared velocities and a fresh age.
    OnLaunch();
}

// Straight-line distance from the start, not path length: a curved flight counts less than it
// really covered.
float BulletBase::Travelled() const { return glm::length(transform()->position() - _startPosition); }

void BulletBase::Update() {
    OnUpdate();
    if (!_isInFlight) return;
    _age += engine::Time::deltaTime();
    // Whichever limit comes first ends the flight, without the destroy effect or sound. With the
    // defaults, a DirectionalBullet at speed 10 reaches 50 units at about 5 seconds, so both
    // limits fall together; at speed 20 the range ends it after about 2.5 seconds.
    if (_age >= _lifeTime || Travelled() >= _maxDistance) ReturnToPool();
}

void BulletBase::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::GameObject* other = collision.gameObject()) TryDamage(other, true);
}

void BulletBase::OnTriggerEnter(engine::Collider* other) {
    if (_canDamageByTrigger && other) TryDamage(other->gameObject(), false);
}

void BulletBase::TryDamage(engine::GameObject* damagedObject, bool shouldTryDestroy) {
    // Contacts that arrive after the bullet has gone back to the pool are ignored, so one use
    // cannot hit again after its end.
    if (!damagedObject || !_isInFlight) return;
    bool shouldDestroy = shouldTryDestroy;
    const int layer = damagedObject->layer();
    const bool isBodyLayer =
        layer == LayerUtills::GetLayer(LayerNames::Ragdoll) || layer == LayerUtills::GetLayer(LayerNames::Character);
    // The component is looked up on the ragdoll and character layers only; an object on another
    // layer counts as an ordinary obstacle or zone.
    CollisionEntity* entity = isBodyLayer ? damagedObject->GetComponent<CollisionEntity>() : nullptr;
    if (entity) {
        CharacterCollisionController* collision = entity->CharacterCollision();
        CharacterBase* character = collision ? collision->Character() : nullptr;
        engine::Ref<BulletBase> self(this);
        if (character) {
            // The hit's body and direction go into a copy, so the configured damage data stays
            // unchanged for the next hit.
            DamageInfo info = _damageInfo;
            info.DamagedRigidbody = character->RootRigidbody();
            info.ForceDirection = transform()->forward();
            if (HealthComponent* health = character->GetHealthComponent()) health->TryDamage(info);
            // Dealing damage can set off code that destroys this bullet, so no member is used
            // until the Ref has been tested.
            if (!self) return;
            if (Sound3dSfxSource* sound = _damageSound.Get()) sound->Play();
        }
        // A body part stops the bullet even through a trigger contact, where shouldTryDestroy came
        // in as false.
        shouldDestroy = true;
    }
    if (shouldDestroy && CanBeDestroyed()) DestroyBullet();
}

void BulletBase::DestroyBullet() {
    if (!_isInFlight) return;
    if (EffectSpawner* effect = _destroyEffect.Get()) effect->Spawn();
    if (Sound3dSfxSource* sound = _destroySound.Get()) sound->Play();
    ReturnToPool();
}

void BulletBase::ReturnToPool() {
    // Cleared before the object is handed back, so callbacks raised during or after the return
    // find the flight already over.
    _isInFlight = false;
    PoolUtils::ReturnObject(this);
}

void DirectionalBullet::OnUpdate() {
    // Scaled by frame time to keep the speed independent of frame rate: at speed 10 a 0.02-second
    // frame moves it 0.2 units.
    transform()->SetPosition(transform()->position() + transform()->forward() * (_speed * engine::Time::deltaTime()));
}

void ProjectileBullet::FixedUpdate() {
    // The launch only sets the flag and the push waits for the next physics step. Two resets
    // before that step therefore still give a single impulse.
    if (!_isPushPending) return;
    _isPushPending = false;
    if (engine::Rigidbody* body = _rigidbody.Get()) body->AddForce(transform()->forward() * _force, engine::ForceMode::Impulse);
}

const engine::TypeRegistration BulletBase::reflection =
    engine::TypeBuilder<BulletBase, engine::Behaviour>()
        .Field("_damageInfo", &BulletBase::_damageInfo)
        .Field("_destroyEffect", &BulletBase::_destroyEffect)
        .Field("_rigidbody", &BulletBase::_rigidbody)
        .Field("_canDamageByTrigger", &BulletBase::_canDamageByTrigger)
        .Field("_damageSound", &BulletBase::_damageSound)
        .Field("_destroySound", &BulletBase::_destroySound)
        .Field("_maxDistance", &BulletBase::_maxDistance)
        .Field("_lifeTime", &BulletBase::_lifeTime);

const engine::TypeRegistration DirectionalBullet::reflection =
    engine::TypeBuilder<DirectionalBullet, BulletBase>().Field("_speed", &DirectionalBullet::_speed);

const engine::TypeRegistration ProjectileBullet::reflection =
    engine::TypeBuilder<ProjectileBullet, BulletBase>().Field("_force", &ProjectileBullet::_force);

} // namespace qv
