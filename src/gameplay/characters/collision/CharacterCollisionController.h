#pragma once
// A character's collision hub: turns the trigger entries of its body parts into the level
// triggers' hooks (alive, player team, any; exit), raises a contact event, and picks up objects
// on the pick-up layer with the nearest hand.

#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
class Collider;
class Collision;
struct TypeRegistration;
} // namespace engine

namespace qv {

class AutoTakeComponent;
class CharacterBase;
class CollisionEntity;
class SoundSettings;
class TakableObstacle;

class CharacterCollisionController : public engine::Behaviour {
public:
    engine::Event<CharacterBase*> OnCollide;
    engine::Event<TakableObstacle*> OnTakeObstacle;
    engine::Event<TakableObstacle*> OnTrowObstacle;

    virtual void Initialize();
    // Drops what the hands hold and stops listening. Safe to call again.
    virtual void Dispose();
    void OnValidate();

    // Every hand drops what it holds; OnTrowObstacle for each.
    void ThrowObstacle();
    // The hand nearest to the point (the first on equal distance); null without hands.
    AutoTakeComponent* GetNearestAutoTakeComponent(const engine::Vector3& point) const;
    // A pick-up of the other collider's object by the nearest hand.
    void TryCollideObstacle(engine::Collider* other);

    CharacterBase* Character() const { return _character.Get(); }
    const std::vector<engine::Ref<AutoTakeComponent>>& TakeComponents() const { return _takeComponents; }

    // Editor data.
    std::vector<engine::Ref<AutoTakeComponent>> _takeComponents;
    engine::Ref<CharacterBase> _character;

private:
    static const engine::TypeRegistration reflection;
    void OnEntityCollide(CollisionEntity* entity, const engine::Collision& collision);
    void OnEntityCollideExit(CollisionEntity*, const engine::Collision&) {}
    void OnEntityTrigger(CollisionEntity* entity, engine::Collider* other);
    void OnEntityTriggerExit(CollisionEntity* entity, engine::Collider* other);
    void Unsubscribe();
    void TakeDefaultObstacles();

    // How many of this character's parts overlap each volume: a volume hears one entry when the
    // first part comes in and one exit when the last part leaves, so a hazard touching two
    // body parts in one step hurts once.
    struct Overlap {
        engine::Ref<engine::Collider> collider;
        int parts = 0;
    };
    Overlap* FindOverlap(engine::Collider* collider);

    std::vector<engine::Ref<CollisionEntity>> _collisionEntities;
    std::vector<Overlap> _overlaps;
    std::shared_ptr<SoundSettings> _soundSettings;
    engine::RoutineHandle _defaultTakeRoutine;
};

// Late in every frame moves itself onto its point's world pose.
class AttachToPoint : public engine::Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;

    // Editor data.
    engine::Ref<engine::Transform> _point;
    engine::Ref<engine::Transform> _rootTransform;
    bool _canSetTransforms = false;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
