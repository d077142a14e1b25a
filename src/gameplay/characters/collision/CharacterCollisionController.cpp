/*
 * Gathers the events of a character's body parts and turns them into trigger hooks, contact events
 * and pick-ups. Initialize subscribes to the parts and schedules the default objects; from then on
 * trigger entries run through the overlap count, then the trigger's hooks, then
 * TryCollideObstacle. Hands only hold objects, so this class raises OnTakeObstacle and
 * OnTrowObstacle after a hand reports success. Dispose cancels a waiting default take, empties the
 * hands and drops the subscriptions. AttachToPoint, at the end, is independent of all this.
 */
#include "gameplay/characters/collision/CharacterCollisionController.h"

#include <limits>
#include <vector>

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "core/content/ConfigLookup.h"
#include "core/singletons/DelayManager.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/collision/AutoTakeComponent.h"
#include "gameplay/characters/collision/CollisionEntity.h"
#include "gameplay/characters/collision/TakableObstacle.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/triggers/TriggerBase.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void CharacterCollisionController::OnValidate() {
    if (!_character) _character = GetComponent<CharacterBase>();
}

void CharacterCollisionController::Initialize() {
    OnValidate();
    SetEnabled(true);
    // Has to run before the parts are gathered, because it works from the old list and then
    // empties it.
    Unsubscribe();
    _soundSettings = ConfigLookup::Get<SoundSettings>();
    _collisionEntities.clear();
    _overlaps.clear();
    for (CollisionEntity* entity : gameObject()->GetComponentsInChildren<CollisionEntity>(false)) {
        _collisionEntities.emplace_back(entity);
        // The sending flags are read only here, so changing one later has no effect until the next
        // Initialize.
        if (entity->CanSendCollisions()) {
            entity->OnCollide.Subscribe(this, &CharacterCollisionController::OnEntityCollide);
            entity->OnCollideExitEvent.Subscribe(this, &CharacterCollisionController::OnEntityCollideExit);
        }
        if (entity->CanSendTriggerCollisions()) {
            entity->OnTriggerCollide.Subscribe(this, &CharacterCollisionController::OnEntityTrigger);
            entity->OnTriggerExitEvent.Subscribe(this, &CharacterCollisionController::OnEntityTriggerExit);
        }
    }

    bool anyDefault = false;
    for (const engine::Ref<AutoTakeComponent>& hand : _takeComponents)
        if (hand && hand->DefaultTakableObstacle()) anyDefault = true;
    // Waiting for the end of the frame gives a WeaponController initialized later in the same
    // frame time to subscribe and hear of these takes.
    if (anyDefault) {
        // The delay service outlives the character: the call holds the controller weakly and
        // Dispose stops it.
        engine::Ref<CharacterCollisionController> self(this);
        _defaultTakeRoutine = DelayManager::Instance()->ExecuteInEndOnFrame([self] {
            if (CharacterCollisionController* controller = self.Get()) controller->TakeDefaultObstacles();
        });
    }
}

void CharacterCollisionController::TakeDefaultObstacles() {
    // The routine has now run, so the handle is emptied first and Dispose finds nothing to stop.
    _defaultTakeRoutine = {};
    CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
    engine::Transform* parent = level ? level->transform() : nullptr;
    for (const engine::Ref<AutoTakeComponent>& ref : _takeComponents) {
        AutoTakeComponent* hand = ref.Get();
        TakableObstacle* source = hand ? hand->DefaultTakableObstacle() : nullptr;
        if (!source) continue;
        // The hand gets a copy; the referenced default object stays untouched and can serve again
        // after another Initialize.
        TakableObstacle* made = engine::Instantiate(source, parent);
        if (!made) continue;
        made->IsDefaultObstacle = true;
        if (hand->TryTake(made)) OnTakeObstacle.Invoke(made);
    }
}

void CharacterCollisionController::Dispose() {
    SetEnabled(false);
    if (!_defaultTakeRoutine.IsEmpty()) {
        // Checked first because the delay service may already be gone when the character is
        // disposed.
        if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_defaultTakeRoutine);
        _defaultTakeRoutine = {};
    }
    // Raises OnTrowObstacle, so listeners that are still subscribed can let go of their weapons
    // during Dispose.
    ThrowObstacle();
    Unsubscribe();
}

void CharacterCollisionController::Unsubscribe() {
    for (const engine::Ref<CollisionEntity>& ref : _collisionEntities) {
        CollisionEntity* entity = ref.Get();
        if (!entity) continue;
        // All four handlers are removed whatever the sending flags say now, as they may have
        // changed since Initialize.
        entity->OnCollide.Unsubscribe(engine::Action<CollisionEntity*, const engine::Collision&>(
            this, &CharacterCollisionController::OnEntityCollide));
        entity->OnCollideExitEvent.Unsubscribe(engine::Action<CollisionEntity*, const engine::Collision&>(
            this, &CharacterCollisionController::OnEntityCollideExit));
        entity->OnTriggerCollide.Unsubscribe(
            engine::Action<CollisionEntity*, engine::Collider*>(this, &CharacterCollisionController::OnEntityTrigger));
        entity->OnTriggerExitEvent.Unsubscribe(engine::Action<CollisionEntity*, engine::Collider*>(
            this, &CharacterCollisionController::OnEntityTriggerExit));
    }
    _collisionEntities.clear();
}

void CharacterCollisionController::ThrowObstacle() {
    for (const engine::Ref<AutoTakeComponent>& ref : _takeComponents) {
        AutoTakeComponent* hand = ref.Get();
        TakableObstacle* released = nullptr;
        // Empty hands return false and raise nothing: with two hands of which one holds an object,
        // the event comes once.
        if (hand && hand->TryThrowObstacle(released)) OnTrowObstacle.Invoke(released);
    }
}

AutoTakeComponent* CharacterCollisionController::GetNearestAutoTakeComponent(const engine::Vector3& point) const {
    AutoTakeComponent* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<AutoTakeComponent>& ref : _takeComponents) {
        AutoTakeComponent* hand = ref.Get();
        if (!hand) continue;
        const float distance = glm::length(hand->transform()->position() - point);
        // The strict comparison keeps the earlier hand on a tie: distances 2, 1, 1 give the second
        // hand. Whether that hand is free is not asked here; TryTake decides it.
        if (distance < best) {
            best = distance;
            nearest = hand;
        }
    }
    return nearest;
}

void CharacterCollisionController::OnEntityCollide(CollisionEntity*, const engine::Collision&) {
    // Listeners receive this controller's own character; the body part and the contact details are
    // not passed on.
    OnCollide.Invoke(_character.Get());
}

CharacterCollisionController::Overlap* CharacterCollisionController::FindOverlap(engine::Collider* collider) {
    // Records of destroyed colliders are dropped on each search, since no exit may ever arrive for
    // them. The returned pointer leads into _overlaps and is valid only until that list changes.
    std::erase_if(_overlaps, [](const Overlap& overlap) { return !overlap.collider; });
    for (Overlap& overlap : _overlaps)
        if (overlap.collider.Get() == collider) return &overlap;
    return nullptr;
}

void CharacterCollisionController::OnEntityTrigger(CollisionEntity* entity, engine::Collider* other) {
    CharacterBase* character = _character.Get();
    if (!other || !character) return;
    if (Overlap* overlap = FindOverlap(other)) {
        // If an arm and then a leg enter the same volume, the count goes 1, 2 and the hooks run
        // for the arm only. On the way out it goes 1, 0 and ExitTrigger runs at 0.
        ++overlap->parts;
        return;
    }
    // Recorded before any hook runs, so another part entering during a hook is already counted as
    // the second one.
    _overlaps.push_back({engine::Ref<engine::Collider>(other), 1});
    // Held weakly: a trigger hook may destroy the trigger, the other collider or this character.
    engine::Ref<engine::Collider> otherRef(other);
    engine::Ref<CharacterCollisionController> self(this);
    if (TriggerBase* trigger = other->GetComponent<TriggerBase>()) {
        engine::Ref<TriggerBase> triggerRef(trigger);
        // The hooks run in a fixed order: alive, player team, any. The later two do not ask
        // whether the character still lives, so they also run when the first one kills it.
        if (character->IsAlive()) trigger->AliveTrigger(character);
        if (triggerRef && self && character->GetCharacterTeam() == CharacterTeam::Player)
            trigger->PlayerTeamTrigger(character);
        if (triggerRef && self) trigger->AnyTrigger(character);
    }
    // Independent of the trigger above: a collider without a TriggerBase can still belong to an
    // object to pick up, provided this body part may take things.
    if (self && otherRef && entity && entity->CanTakeObstacle()) TryCollideObstacle(otherRef.Get());
}

void CharacterCollisionController::OnEntityTriggerExit(CollisionEntity*, engine::Collider* other) {
    CharacterBase* character = _character.Get();
    if (!other || !character) return;
    // An exit without a record, for example after Initialize has cleared the list, goes straight
    // on to the trigger.
    if (Overlap* overlap = FindOverlap(other)) {
        if (--overlap->parts > 0) return;
        // The overlap pointer is invalid after this, so nothing below may use it.
        std::erase_if(_overlaps, [other](const Overlap& o) { return o.collider.Get() == other; });
    }
    if (TriggerBase* trigger = other->GetComponent<TriggerBase>()) trigger->ExitTrigger(character);
}

void CharacterCollisionController::TryCollideObstacle(engine::Collider* other) {
    if (!other) return;
    const int pickupLayer = engine::LayerMask::NameToLayer(LayerNames::PickupObjects);
    // A negative index means the layer name was not found, and then nothing can be picked up.
    if (pickupLayer < 0 || other->gameObject()->layer() != pickupLayer) return;
    TakableObstacle* obstacle = other->GetComponent<TakableObstacle>();
    // The collider may sit on a child of the object, so the parents are searched when its own
    // object has no TakableObstacle.
    if (!obstacle) obstacle = other->GetComponentInParent<TakableObstacle>();
    if (!obstacle) return;
    AutoTakeComponent* hand = GetNearestAutoTakeComponent(obstacle->transform()->position());
    // The event follows only a successful take, so listeners find the object already held. A
    // refusal ends here without a sound.
    if (!hand || !hand->TryTake(obstacle)) return;
    OnTakeObstacle.Invoke(obstacle);
    CharacterBase* character = _character.Get();
    // Characters of any team can pick things up, but only the player team is heard doing it.
    if (character && character->GetCharacterTeam() == CharacterTeam::Player && _soundSettings &&
        _soundSettings->PlayerPickUpWeaponSound())
        SfxAudioSystem::Instance()->Play(_soundSettings->PlayerPickUpWeaponSound());
}

// Decided once: a point assigned after Awake is ignored unless the flag is set as well.
void AttachToPoint::Awake() { _canSetTransforms = static_cast<bool>(_point); }

void AttachToPoint::LateUpdate() {
    if (!_canSetTransforms) return;
    engine::Transform* point = _point.Get();
    // If the point is destroyed later, the object simply stays at its last pose.
    if (!point) return;
    transform()->SetPositionAndRotation(point->position(), point->rotation());
}

const engine::TypeRegistration CharacterCollisionController::reflection =
    engine::TypeBuilder<CharacterCollisionController, engine::Behaviour>()
        .Field("_takeComponents", &CharacterCollisionController::_takeComponents)
        .Field("_character", &CharacterCollisionController::_character);

const engine::TypeRegistration AttachToPoint::reflection =
    engine::TypeBuilder<AttachToPoint, engine::Behaviour>()
        .Field("_point", &AttachToPoint::_point)
        .Field("_rootTransform", &AttachToPoint::_rootTransform);

} // namespace qv
