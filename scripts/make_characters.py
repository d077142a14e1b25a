#!/usr/bin/env python3
"""Writes the sample content pack's character templates and their animator controller.

The characters are built of primitive parts (body, head, arms, legs) posed by the clips of one
animator controller; skins are materials. make_levels.py calls this; it can also run alone from
the repository root: python3 scripts/make_characters.py (writes under content/).
"""

import math

from pack_build import FREEZE_UPRIGHT, LAYER_CHARACTER, Ids, mesh, obj, quat_x, ref, write


# --- the animator controller: poses of the parts -----------------------------------------------

def swing(path, prop, amplitude, length, phase=0.0, offset=0.0):
    keys = []
    for i in range(5):
        t = length * i / 4
        keys.append({"time": round(t, 4),
                     "value": round(offset + amplitude * math.sin(2 * math.pi * (i / 4) + phase), 3)})
    return {"path": path, "property": prop, "keys": keys}


def hold(path, prop, value, length):
    return {"path": path, "property": prop, "keys": [{"time": 0, "value": value}, {"time": length, "value": value}]}


def write_controller():
    run = 0.5
    idle = 1.2
    attack = 0.4
    clips = {
        "Idle": {"name": "Idle", "length": idle, "loop": True, "curves": [
            swing("Body", "localPosition.y", 0.02, idle, offset=0.95),
            swing("Rig/ArmL", "localEulerAngles.z", 4, idle, offset=8),
            swing("Rig/ArmR", "localEulerAngles.z", 4, idle, offset=-8),
        ]},
        "Run": {"name": "Run", "length": run, "loop": True, "curves": [
            swing("Rig/ArmL", "localEulerAngles.x", 45, run),
            swing("Rig/ArmR", "localEulerAngles.x", 45, run, phase=math.pi),
            swing("Rig/LegL", "localEulerAngles.x", 40, run, phase=math.pi),
            swing("Rig/LegR", "localEulerAngles.x", 40, run),
            swing("Body", "localPosition.y", 0.05, run / 2, offset=0.97),
        ]},
        "Attack": {"name": "Attack", "length": attack, "loop": False,
                   "events": [{"time": 0.15, "function": "OnEvent", "string": "Hit"},
                              {"time": 0.35, "function": "OnEvent", "string": "End"}],
                   "curves": [{"path": "Rig/ArmR", "property": "localEulerAngles.x",
                               "keys": [{"time": 0, "value": 0}, {"time": 0.12, "value": -110},
                                        {"time": 0.2, "value": 20}, {"time": attack, "value": 0}]}]},
        "UpgradeSpeed": {"name": "UpgradeSpeed", "length": 0.6, "loop": True, "curves": [
            hold("Rig/ArmL", "localEulerAngles.z", 80, 0.6), hold("Rig/ArmR", "localEulerAngles.z", -80, 0.6)]},
        "UpgradeStealth": {"name": "UpgradeStealth", "length": 0.6, "loop": True, "curves": [
            hold("Body", "localPosition.y", 0.7, 0.6), hold("Rig/LegL", "localEulerAngles.x", -60, 0.6),
            hold("Rig/LegR", "localEulerAngles.x", -60, 0.6)]},
    }
    controller = {
        "parameters": [{"name": "IsRun", "type": "Bool"}, {"name": "Attack", "type": "Trigger"},
                       {"name": "IsWeapon", "type": "Bool"}, {"name": "UpgradeSpeed", "type": "Bool"},
                       {"name": "UpgradeStealth", "type": "Bool"}, {"name": "Turn", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": clips["Idle"],
             "transitions": [{"to": "Run", "conditions": [{"parameter": "IsRun", "mode": "If"}], "duration": 0.1},
                             {"to": "UpgradeSpeed", "conditions": [{"parameter": "UpgradeSpeed", "mode": "If"}],
                              "duration": 0.1},
                             {"to": "UpgradeStealth", "conditions": [{"parameter": "UpgradeStealth", "mode": "If"}],
                              "duration": 0.1}]},
            {"name": "Run", "clip": clips["Run"],
             "transitions": [{"to": "Idle", "conditions": [{"parameter": "IsRun", "mode": "IfNot"}], "duration": 0.1}]},
            {"name": "Attack", "clip": clips["Attack"], "tag": "Attack",
             "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.05}]},
            {"name": "UpgradeSpeed", "clip": clips["UpgradeSpeed"],
             "transitions": [{"to": "Idle", "conditions": [{"parameter": "UpgradeSpeed", "mode": "IfNot"}],
                              "duration": 0.1}]},
            {"name": "UpgradeStealth", "clip": clips["UpgradeStealth"],
             "transitions": [{"to": "Idle", "conditions": [{"parameter": "UpgradeStealth", "mode": "IfNot"}],
                              "duration": 0.1}]},
        ],
        "anyState": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}], "duration": 0.05,
                      "canTransitionToSelf": False}],
    }
    write("Resources/Animators/Character.controller.json", controller)


def enemy_vision(ids, c):
    """The child objects an enemy sees with: its view cone and the mark shown while it attacks.

    c holds the ids of the enemy's own parts by role ("root" its object, "attack" the
    AutoDamageController that sizes the cone, "vision" the id the EnemyCharacter refers to for
    its vision controller). The cone lies flat on the ground under the enemy and turns with it;
    its mesh is re-cast against walls and props every 0.1 s.
    """
    cone, cone_filter, cone_renderer, alert = ids(), ids(), ids(), ids()
    mark = obj(ids, "Alert", mesh(ids, "Sphere", "Materials/Vision/Alert"), pos=(0, 2.3, 0), scale=(0.25, 0.25, 0.25),
               active=False, oid=alert)
    vision = obj(ids, "Vision", [
        {"type": "CustomEnemyVision", "id": cone, "_target": ref(c["root"]), "_damageController": ref(c["attack"]),
         "_meshFilter": ref(cone_filter), "_meshRenderer": ref(cone_renderer), "_ground_mask": 1 << 9,
         "_positionOffset": [0, 0.04, 0], "_precision": 40, "_refreshRate": 0.1,
         "_patrolMaterial": "Materials/Vision/Patrol", "_attackMaterial": "Materials/Vision/Attack"},
        {"type": "MeshFilter", "id": cone_filter},
        {"type": "MeshRenderer", "id": cone_renderer, "sharedMaterials": ["Materials/Vision/Patrol"]},
        {"type": "CustomEnemyVisionController", "id": c["vision"], "_customEnemyVision": ref(cone),
         "_autoDamageController": ref(c["attack"]), "_alertObject": ref(alert)},
    ])
    return [vision, mark]


# --- character templates -----------------------------------------------------------------------

def character(name, skin, enemy=False, big=False, health=10, damage=4, reach=3.0, fov=120):
    """A character template: the root holds the parts' components, the children are its body."""
    ids = Ids()
    root_id = ids()
    c = {k: ids() for k in ("entity", "body", "capsule", "health", "collision", "attack", "weapons", "anim",
                            "ragdoll", "mover", "character", "animator", "events", "text")}
    part = {}

    def limb(label, kind, pos, scale, material, collider=False):
        comps = mesh(ids, kind, material)
        i = ids()
        part[label] = i
        if collider:
            comps.append({"type": "SphereCollider", "id": ids(), "radius": 0.35, "isTrigger": True})
            comps.append({"type": "CollisionEntity", "id": ids(), "_characterCollision": ref(c["collision"]),
                          "_canTakeObstacle": True, "_canSendCollisions": True, "_canSendTriggerCollisions": True})
        return obj(ids, label, comps, pos=pos, scale=scale, layer=LAYER_CHARACTER, oid=i)

    body = limb("Body", "Capsule", (0, 0.95, 0), (0.55, 0.45, 0.4), skin, collider=True)
    head = limb("Head", "Sphere", (0, 1.62, 0), (0.36, 0.36, 0.36), "Materials/Skins/Skin", collider=True)
    # Limbs hang from joints so a clip's rotation swings them about the shoulder or hip.
    joints = []
    for label, x, y, length, width in (("ArmL", -0.36, 1.3, 0.55, 0.14), ("ArmR", 0.36, 1.3, 0.55, 0.14),
                                       ("LegL", -0.14, 0.62, 0.6, 0.18), ("LegR", 0.14, 0.62, 0.6, 0.18)):
        material = "Materials/Skins/Skin" if label.startswith("Arm") else skin
        piece = obj(ids, label + "Mesh", mesh(ids, "Cube", material), pos=(0, -length / 2, 0),
                    scale=(width, length, width), layer=LAYER_CHARACTER)
        joints.append(obj(ids, label, [], [piece], pos=(x, y, 0), layer=LAYER_CHARACTER))
    rig = obj(ids, "Rig", [], joints, layer=LAYER_CHARACTER)

    team = 1 if enemy else 0
    components = [
        {"type": "ChildTemplateEntity", "id": c["entity"]},
        {"type": "Rigidbody", "id": c["body"], "useGravity": False, "mass": 2 if big else 1,
         "constraints": FREEZE_UPRIGHT},
        {"type": "CapsuleCollider", "id": c["capsule"], "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "HealthComponent", "id": c["health"], "_startHealth": health},
        {"type": "CharacterCollisionController", "id": c["collision"], "_character": ref(c["character"])},
        {"type": "AutoDamageController", "id": c["attack"], "_currentCharacter": ref(c["character"]),
         "_weaponController": ref(c["weapons"]), "_distanceToAttack": reach, "_fovAngle": fov,
         "_delayBetweenAttack": 1.0, "_currentAttackInfo": {"DelayBeforeAttack": {"Min": 0.2, "Max": 0.4}}},
        {"type": "WeaponController", "id": c["weapons"], "_character": ref(c["character"]),
         "_startDamageInfo": {"Damage": damage, "ForceMultiplier": 1}},
        {"type": "AnimatorControllerBase", "id": c["anim"], "_character": ref(c["character"]),
         "_animator": ref(c["animator"])},
        {"type": "RagdollControllerBase", "id": c["ragdoll"], "_character": ref(c["character"])},
        {"type": "Animator", "id": c["animator"], "runtimeAnimatorController": "Animators/Character"},
        {"type": "AnimationWeaponEventHandler", "id": c["events"], "_autoDamageController": ref(c["attack"]),
         "_eventInfos": [{"Key": "Hit", "IsActive": True}, {"Key": "End", "IsActive": False}]},
    ]
    if enemy:
        c["patrol"], c["vision"], c["root"] = ids(), ids(), root_id
        components.append({"type": "CustomPatrol", "id": c["patrol"], "_characterBase": ref(c["character"])})
        components.append({"type": "EnemyCharacter", "id": c["character"], "_customPatrol": ref(c["patrol"]),
                           "_customEnemyVisionController": ref(c["vision"])})
    else:
        components.append({"type": "PlayerMovementController", "id": c["mover"],
                           "_customCharacter": ref(c["character"]), "_speedCorrectionOutsideCrowd": 0.5})
        components.append({"type": "CustomCharacter", "id": c["character"], "_moveController": ref(c["mover"])})
    character_fields = {
        "_startCharacterTeam": team if enemy else 2,
        "_characterCollision": ref(c["collision"]), "_autoDamageController": ref(c["attack"]),
        "_healthComponent": ref(c["health"]), "_weaponController": ref(c["weapons"]),
        "_mainRigidbody": ref(c["body"]),
        "_rootTransform": ref(root_id), "_mainTransform": ref(root_id), "_mainRotationTransform": ref(root_id),
        "_mainCollider": ref(c["capsule"]), "_ragdollController": ref(c["ragdoll"]),
        "_animatorController": ref(c["anim"]), "_isBigCharacter": big,
    }
    for comp in components:
        if comp["id"] == c["character"]:
            comp.update(character_fields)
    scale = (1.35, 1.35, 1.35) if big else None
    children = [body, head, rig]
    if enemy:
        children += enemy_vision(ids, c)
    root = obj(ids, name, components, children, scale=scale, layer=LAYER_CHARACTER, oid=root_id)
    return {"root": root}



def lying_weapon(ids, x, z):
    """A bat lying on the floor of a level at (x, z), for a member to pick up."""
    weapon_id, weaponbody_id, weaponcol_id = ids(), ids(), ids()
    return obj(ids, "Bat", [
        {"type": "Rigidbody", "id": weaponbody_id, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "id": weaponcol_id, "isTrigger": True, "size": [0.3, 1.0, 0.3],
         "center": [0, 0.5, 0]},
        {"type": "WeaponBase", "id": weapon_id, "_rigidbody": ref(weaponbody_id), "_takeCollider": ref(weaponcol_id),
         "_damageInfo": {"Damage": 6, "ForceMultiplier": 2}},
    ], [obj(ids, "BatMesh", mesh(ids, "Cylinder", "Materials/Level/Crate"), pos=(0, 0.5, 0),
            scale=(0.12, 0.5, 0.12), layer="PickupObjects")], pos=(x, 0.05, z), rot=quat_x(90),
        layer="PickupObjects")


def write_characters():
    write("Resources/Characters/Member.prefab.json", character("Member", "Materials/Skins/Crowd"))
    write("Resources/Characters/BigMember.prefab.json",
          character("BigMember", "Materials/Skins/CrowdBig", big=True, health=25, damage=8))
    write("Resources/Characters/Enemy.prefab.json",
          character("Enemy", "Materials/Skins/Enemy", enemy=True, health=8, damage=3))



def main():
    write_controller()
    write_characters()


if __name__ == "__main__":
    main()
