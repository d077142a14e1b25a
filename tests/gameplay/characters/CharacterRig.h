/*
 * Sets up a level with fully wired characters for the tests. The order matters: MakeLevel creates
 * the current level, MakeCharacter builds each character under its transform from a CharacterSpec,
 * and InitializePlaying then binds them all and starts play. MakeCharacter returns a
 * CharacterParts, plain pointers into the scene through which tests reach each component. Unless
 * told otherwise a character gets its own AttackController, whose clip events drive the hits.
 */
#pragma once
// Builds characters the way their templates do (a body, a main collider, a body-part entity and
// every part component, wired by reference) inside a level that keeps the team lists, with the
// attack animation as a real animator whose clip sends the weapon event keys.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/characters/EnemyCharacter.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/characters/attack/AnimationWeaponEventHandler.h"
#include "gameplay/characters/attack/AutoDamageController.h"
#include "gameplay/characters/attack/WeaponController.h"
#include "gameplay/characters/collision/CharacterCollisionController.h"
#include "gameplay/characters/collision/CollisionEntity.h"
#include "gameplay/characters/ragdoll/CharacterRagdoll.h"
#include "gameplay/characters/ragdoll/RagdollControllerBase.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/movement/MoveController.h"
#include "levels/CommonLevelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qvtest {

// Attack: a 0.2 s swing whose clip sends "Hit" at 0.05 s and "End" at 0.15 s.
inline std::shared_ptr<engine::AnimatorController> AttackController() {
    // Any state goes to Attack on the trigger, Attack itself included, so a new trigger restarts
    // the swing. At the clip's end, 0.2 s, it falls back to Idle. The event strings must match the
    // keys that MakeCharacter gives the weapon event handler.
    static const char* text = R"({
      "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "IsRun", "type": "Bool"},
                     {"name": "IsWeapon", "type": "Bool"}, {"name": "UpgradeSpeed", "type": "Bool"},
                     {"name": "UpgradeStealth", "type": "Bool"}],
      "defaultState": "Idle",
      "states": [
        {"name": "Idle", "clip": "Idle", "length": 1.0, "loop": true},
        {"name": "Attack", "clip": {"name": "Swing", "length": 0.2,
          "events": [{"time": 0.05, "function": "OnEvent", "string": "Hit"},
                     {"time": 0.15, "function": "OnEvent", "string": "End"}]},
         "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]}],
      "anyState": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}], "duration": 0,
                    "canTransitionToSelf": true}]})";
    // Parsed anew on each call, so characters do not share a controller unless a test passes one
    // in. Malformed text makes parse throw.
    return engine::AnimatorController::FromJson(nlohmann::json::parse(text), "Attack.controller");
}

// None of these pointers is owned: the scene objects hold the components, and the pointers are of
// no use once the character's object is destroyed.
struct CharacterParts {
    qv::CustomCharacter* character = nullptr;
    qv::HealthComponent* health = nullptr;
    qv::AutoDamageController* attack = nullptr;
    qv::WeaponController* weapons = nullptr;
    qv::CharacterCollisionController* collision = nullptr;
    qv::AnimatorControllerBase* animator = nullptr;
    qv::RagdollControllerBase* ragdoll = nullptr;
    qv::MoveController* mover = nullptr;
    engine::CapsuleCollider* mainCollider = nullptr;
    qv::CollisionEntity* bodyEntity = nullptr;
    qv::CollisionEntity* headEntity = nullptr;
    engine::GameObject* go() const { return character->gameObject(); }
};

// The defaults describe a crowd member that three hits of 4 kill (10, 6, 2, -2). Tests name only
// the fields they care about.
struct CharacterSpec {
    std::string name = "Member";
    // Picks the component class only. The side is set by team, so an enemy needs both fields.
    bool enemy = false;
    qv::CharacterTeam team = qv::CharacterTeam::Player;
    engine::Vector3 position{0};
    float yawDegrees = 0;
    float health = 10;
    float damage = 4;
    // A target must be strictly nearer than this, so 0 makes a character that never finds one and
    // only stands as a target.
    float reach = 10;
    float fov = 90;
    // The wait before the first hit is drawn from this range. Equal bounds make it exact.
    float delayMin = 0.5f, delayMax = 0.5f;
    float interval = 1;
    float arrival = 5; // arrival distance of the character's own move target
    // Without it nothing sends the weapon event keys, and a test can send them itself at the
    // moment it wants.
    bool withAnimator = true;
};

// Everything built under the level's object, so the level binds it at Initialize.
inline CharacterParts MakeCharacter(engine::Transform* parent, const CharacterSpec& desc,
                                    const std::shared_ptr<engine::AnimatorController>& controller = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(desc.name);
    // The parent comes first and the position and yaw after it, so both hold as given whatever the
    // parent's transform is. A null parent leaves the character at the scene root.
    go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(desc.position);
    go->transform()->SetEulerAngles({0, desc.yawDegrees, 0});

    CharacterParts parts;
    auto* body = go->AddComponent<engine::Rigidbody>();
    // With neither gravity nor forces acting on the body, characters stay where the spec puts them
    // and the distances in a test hold.
    body->useGravity = false;
    body->isKinematic = true;
    parts.mainCollider = go->AddComponent<engine::CapsuleCollider>();
    parts.mainCollider->radius = 0.3f;
    parts.mainCollider->height = 1.8f;
    parts.health = go->AddComponent<qv::HealthComponent>();
    parts.health->_startHealth = desc.health;
    parts.collision = go->AddComponent<qv::CharacterCollisionController>();
    parts.attack = go->AddComponent<qv::AutoDamageController>();
    parts.weapons = go->AddComponent<qv::WeaponController>();
    parts.animator = go->AddComponent<qv::AnimatorControllerBase>();
    parts.ragdoll = go->AddComponent<qv::RagdollControllerBase>();
    parts.mover = go->AddComponent<qv::MoveController>();
    if (desc.enemy)
        parts.character = go->AddComponent<qv::EnemyCharacter>();
    else
        parts.character = go->AddComponent<qv::CustomCharacter>();

    // Two body parts, as a template has: a body and a head, each a collider with an entity.
    for (const char* partName : {"Body", "Head"}) {
        engine::GameObject* part = engine::GameObject::Create(partName);
        part->transform()->SetParent(go->transform(), false);
        // The body part sits at half the capsule's 1.8 height and the head near its top.
        part->transform()->SetLocalPosition({0, std::string(partName) == "Head" ? 1.6f : 0.9f, 0});
        auto* sphere = part->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.25f;
        // Triggers report overlaps without pushing anything, so the parts do not disturb the main
        // collider.
        sphere->isTrigger = true;
        auto* entity = part->AddComponent<qv::CollisionEntity>();
        entity->_canSendTriggerCollisions = true;
        entity->_canSendCollisions = true;
        entity->_canTakeObstacle = true;
        (std::string(partName) == "Body" ? parts.bodyEntity : parts.headEntity) = entity;
    }

    // The handler is added together with the animator, since the clip's events are what call it.
    if (desc.withAnimator) {
        auto* animator = go->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller ? controller : AttackController();
        parts.animator->_animator = animator;
        auto* weaponEvents = go->AddComponent<qv::AnimationWeaponEventHandler>();
        weaponEvents->_autoDamageController = parts.attack;
        // A key marked true deals the hit and one marked false ends the swing. A string that is
        // not in the list does nothing.
        weaponEvents->_eventInfos = {{"Hit", true}, {"End", false}};
    }

    qv::CustomCharacter* c = parts.character;
    c->_startCharacterTeam = desc.team;
    // One transform serves as main, rotation and root, and one body as both main and root. A hit
    // on the character therefore names this same body.
    c->_mainTransform = go->transform();
    c->_mainRotationTransform = go->transform();
    c->_rootTransform = go->transform();
    c->_mainRigidbody = body;
    c->_rootRigidbody = body;
    c->_mainCollider = parts.mainCollider;
    c->_ragdollController = parts.ragdoll;
    c->_animatorController = parts.animator;
    c->_moveController = parts.mover;
    // This record is the target that a chaser's mover is given, so the arrival distance belongs to
    // the character being chased and not to the one chasing.
    c->GetMoveTargetInfo()->Target = go->transform();
    c->GetMoveTargetInfo()->MinDistanceToTarget = desc.arrival;
    parts.mover->_customCharacter = c;
    parts.attack->_weaponController = parts.weapons;
    parts.attack->_distanceToAttack = desc.reach;
    parts.attack->_fovAngle = desc.fov;
    parts.attack->_delayBetweenAttack = desc.interval;
    // Set as the current attack outright, so the first attack already uses the spec's delay range.
    qv::AttackInfo attackInfo;
    attackInfo.DelayBeforeAttack = {desc.delayMin, desc.delayMax};
    parts.attack->_currentAttackInfo = attackInfo;
    parts.weapons->_startDamageInfo.Damage = desc.damage;
    parts.weapons->_startDamageInfo.ForceMultiplier = 1;
    return parts;
}

// A level object the characters are built under, made the current level.
inline qv::LevelBase* MakeLevel() {
    engine::GameObject* go = engine::GameObject::Create("Level");
    auto* level = go->AddComponent<qv::LevelBase>();
    // Replaces whichever level was current, so a test with several rounds can call this again
    // after destroying the old level.
    qv::CommonLevelsManager::Instance()->SetCurrentLevel(level);
    return level;
}

// Initialises the level as the manager does and puts it past its start, as the player plays it
// (its fights and guards wait for the start).
inline void InitializePlaying(qv::LevelBase* level) {
    // Initialize has to come first: it binds the characters already built under the level. One
    // added later is not covered by this call.
    level->Initialize();
    level->SetCurrentState(qv::CommonLevelState::Started);
}

} // namespace qvtest
