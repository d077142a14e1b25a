#pragma once
// A breakable prop whose pieces already stand in place as frozen bodies and only come loose at
// the break. Its collider's events arrive through a collision entity.

#include <vector>

#include "core/content/GameImpactInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "ui/SceneObjectsSwitcher.h"

namespace engine {
class Collider;
class Collision;
class Rigidbody;
class Transform;
class TypeRegistration;
} // namespace engine

namespace qv {

class CommonCollisionEntity;
class EffectSpawner;

class OneEntityBreakableObject : public engine::Behaviour {
public:
    engine::Event<> OnBeforeBreak;
    engine::Event<> OnBreak;

    void Awake() override;
    void OnDestroy() override;

    void TriggerBreak();
    // Knocks loose up to `count` random pieces that are still in place.
    void BreakRandomFragment(int count);
    // Shows (true) or hides the objects of the intact prop.
    void SwitchActivity(bool isActive);

    // Every push first moves the piece under FragmentsSpawnRoot (when set) and lets it move.
    void AddForce(float force, int startIndex = 0);
    void AddForce(engine::Rigidbody* body, float force);
    void AddForce(engine::Rigidbody* body, engine::Vector3 direction, float minForce, float maxForce);
    void AddForce(engine::Rigidbody* body, engine::Vector3 force, engine::Vector3 torque);

    bool CanBreak() const { return _canBreak; }
    void SetCanBreak(bool value) { _canBreak = value; }
    engine::Transform* FragmentsSpawnRoot() const { return _fragmentsSpawnRoot.Get(); }
    void SetFragmentsSpawnRoot(engine::Transform* root) { _fragmentsSpawnRoot = root; }
    bool IsBroken() const { return _isBroken; }
    const std::vector<engine::Ref<engine::Rigidbody>>& Fragments() const { return _fragments; }

    // Editor data.
    GameImpactInfo _breakImpact;
    float _explosiveForce = 350.f;
    float _durability = 5.f;
    float _waitForDestroy = 5.f;
    bool _canCollisionBreak = false;
    std::vector<engine::Ref<engine::Rigidbody>> _fragments;
    SceneObjectsSwitcher _aliveSwitcher;
    engine::Ref<CommonCollisionEntity> _mainCollisionEntity;
    engine::Ref<EffectSpawner> _breakEffect;

private:
    static const engine::TypeRegistration reflection;
    void OnCollisionEntered(const engine::Collision& collision);
    void OnTriggerEntered(engine::Collider* other);
    void BreakSequence();
    void Loosen(engine::Rigidbody* body);

    bool _isBroken = false;
    bool _canBreak = true;
    engine::Ref<engine::Transform> _fragmentsSpawnRoot;
    engine::RoutineHandle _destroyRoutine;
};

} // namespace qv
