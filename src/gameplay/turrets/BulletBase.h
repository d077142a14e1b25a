#pragma once
// A pooled bullet: it damages the character whose body it hits (once) and goes back to its
// pool; a solid hit on anything else sends it back too, while trigger volumes that are not a
// character (pick-ups, zones) let it fly on. A bullet that hits nothing goes back after its range
// or its lifetime. Each use starts at rest at the muzzle.

#include <memory>

#include "gameplay/common/DamageInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Collider;
class Collision;
class GameObject;
class Rigidbody;
struct TypeRegistration;
} // namespace engine

namespace qv {

class EffectSpawner;
class Sound3dSfxSource;

class BulletBase : public engine::Behaviour {
public:
    virtual bool CanBeDestroyed() const { return true; }

    void Awake() override { OnCreate(); }
    void Start() override { OnStart(); }
    void Update() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Damages a character hit through one of its body parts; returns the bullet to its pool when
    // it is to be destroyed.
    virtual void TryDamage(engine::GameObject* damagedObject, bool shouldTryDestroy);
    // Back to the pool (with the destroy effect and sound).
    void DestroyBullet();
    // A new use from where the bullet stands now: at rest, age and range counted from here.
    void ResetFlight();
    bool IsInFlight() const { return _isInFlight; }

    float Age() const { return _age; }
    float Travelled() const;

    // Editor data.
    DamageInfo _damageInfo;
    engine::Ref<EffectSpawner> _destroyEffect;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _canDamageByTrigger = true;
    engine::Ref<Sound3dSfxSource> _damageSound;
    engine::Ref<Sound3dSfxSource> _destroySound;
    // A bullet that has hit nothing by then goes back to its pool.
    float _maxDistance = 50;
    float _lifeTime = 5;

protected:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    // A use has begun (taken from the pool or created): the bullet is at rest at its muzzle.
    virtual void OnLaunch() {}

private:
    static const engine::TypeRegistration reflection;
    void ReturnToPool();

    float _age = 0;
    engine::Vector3 _startPosition{0};
    bool _isInFlight = false;
};

// Flies straight along its forward direction at a fixed speed.
class DirectionalBullet : public BulletBase {
public:
    float _speed = 10;

protected:
    void OnUpdate() override;

private:
    static const engine::TypeRegistration reflection;
};

// Thrown by one impulse along its forward direction at the start of each use.
class ProjectileBullet : public BulletBase {
public:
    void FixedUpdate() override;
    float _force = 10;

protected:
    void OnLaunch() override { _isPushPending = true; }

private:
    static const engine::TypeRegistration reflection;
    bool _isPushPending = false;
};

} // namespace qv
