#!/usr/bin/env python3
"""Writes the sample content pack's character templates and their animator controller.

The characters are built of primitive parts (body, head, arms, legs) posed by the clips of one
animator controller; skins are materials. make_levels.py calls this; it can also run alone from
the repository root: python3 scripts/make_characters.py (writes under content/).
"""

import math

import make_skins
from make_controls import ALERT_MATERIAL
from make_effects import spawner
from pack_build import FREEZE_UPRIGHT, LAYER_CHARACTER, Ids, color, mesh, obj, quat_x, ref, write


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
    weapon_attack = 0.5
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
        # With a weapon in the right hand: raised high and brought down on the target.
        "AttackWeapon": {"name": "AttackWeapon", "length": weapon_attack, "loop": False,
                         "events": [{"time": 0.25, "function": "OnEvent", "string": "Hit"},
                                    {"time": 0.45, "function": "OnEvent", "string": "End"}],
                         "curves": [{"path": "Rig/ArmR", "property": "localEulerAngles.x",
                                     "keys": [{"time": 0, "value": 0}, {"time": 0.18, "value": -160},
                                              {"time": 0.28, "value": 30}, {"time": weapon_attack, "value": 0}]},
                                    {"path": "Rig/ArmL", "property": "localEulerAngles.x",
                                     "keys": [{"time": 0, "value": 0}, {"time": 0.18, "value": -40},
                                              {"time": weapon_attack, "value": 0}]}]},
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
            {"name": "AttackWeapon", "clip": clips["AttackWeapon"], "tag": "Attack",
             "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.05}]},
            {"name": "UpgradeSpeed", "clip": clips["UpgradeSpeed"],
             "transitions": [{"to": "Idle", "conditions": [{"parameter": "UpgradeSpeed", "mode": "IfNot"}],
                              "duration": 0.1}]},
            {"name": "UpgradeStealth", "clip": clips["UpgradeStealth"],
             "transitions": [{"to": "Idle", "conditions": [{"parameter": "UpgradeStealth", "mode": "IfNot"}],
                              "duration": 0.1}]},
        ],
        # The weapon flag picks the swing; the punch is the attack of an empty hand.
        "anyState": [{"to": "AttackWeapon", "conditions": [{"parameter": "Attack", "mode": "If"},
                                                           {"parameter": "IsWeapon", "mode": "If"}],
                      "duration": 0.05, "canTransitionToSelf": False},
                     {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"},
                                                     {"parameter": "IsWeapon", "mode": "IfNot"}],
                      "duration": 0.05, "canTransitionToSelf": False}],
    }
    write("Resources/Animators/Character.controller.json", controller)
    # A weapon lying on the floor turns slowly and bobs, so that it reads as something to take.
    spin = 3.0
    lying = {"name": "Lying", "length": spin, "loop": True, "curves": [
        {"path": "Lying", "property": "localEulerAngles.y",
         "keys": [{"time": round(spin * i / 4, 4), "value": 90 * i} for i in range(5)]},
        swing("Lying", "localPosition.y", 0.06, spin, offset=0.1)]}
    write("Resources/Animators/LyingWeapon.controller.json",
          {"parameters": [], "defaultState": "Lying", "states": [{"name": "Lying", "clip": lying, "transitions": []}]})


def enemy_vision(ids, c):
    """The child objects an enemy sees with: its view cone and the mark shown while it attacks.

    c holds the ids of the enemy's own parts by role ("root" its object, "attack" the
    AutoDamageController that sizes the cone, "vision" the id the EnemyCharacter refers to for
    its vision controller). The cone lies flat on the ground under the enemy and turns with it;
    its mesh is re-cast against walls and props every 0.1 s.
    """
    cone, cone_filter, cone_renderer, alert = ids(), ids(), ids(), ids()
    # The mark is a flat sign that turns to the camera late in each frame, after the rig moved.
    mark = obj(ids, "Alert", mesh(ids, "Cube", ALERT_MATERIAL) + [{"type": "LookAtCameraObject", "id": ids(),
                                                                 "_updateType": 1}],
               pos=(0, 2.4, 0), scale=(0.45, 0.45, 0.02), active=False, oid=alert)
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

LAYER_RAGDOLL = "Ragdoll"
LAYER_PICKUP = "PickupObjects"
SKIN = "Materials/Skins/Skin"
# The limbs: name, shoulder or hip position, length, width. Each hangs from its joint object,
# so a clip's rotation swings it about the shoulder or hip.
LIMBS = (("ArmL", -0.36, 1.3, 0.55, 0.14), ("ArmR", 0.36, 1.3, 0.55, 0.14),
         ("LegL", -0.14, 0.62, 0.6, 0.18), ("LegR", 0.14, 0.62, 0.6, 0.18))
BODY_POS, BODY_SCALE = (0, 0.95, 0), (0.55, 0.45, 0.4)
HEAD_POS, HEAD_SCALE = (0, 1.62, 0), (0.36, 0.36, 0.36)


def skeleton(ids, skin, layer, body=None, limb=None, hand=None):
    """The parts every character and its ragdoll share, with the same names and rest pose (the
    ragdoll takes the dying character's pose bone by bone, by name). body(label) gives the extra
    components of Body and Head, limb(label, length, width) those of a limb's joint object, and
    hand(length) the children of the right arm's joint object."""
    def part(label, kind, pos, scale, material):
        extra = body(label) if body else []
        return obj(ids, label, mesh(ids, kind, material) + extra, pos=pos, scale=scale, layer=layer)

    children = [part("Body", "Capsule", BODY_POS, BODY_SCALE, skin), part("Head", "Sphere", HEAD_POS, HEAD_SCALE, SKIN)]
    joints = []
    for label, x, y, length, width in LIMBS:
        material = SKIN if label.startswith("Arm") else skin
        pieces = [obj(ids, label + "Mesh", mesh(ids, "Cube", material), pos=(0, -length / 2, 0),
                      scale=(width, length, width), layer=layer)]
        if hand and label == "ArmR":
            pieces += hand(length)
        joints.append(obj(ids, label, limb(label, length, width) if limb else [], pieces, pos=(x, y, 0), layer=layer))
    children.append(obj(ids, "Rig", [], joints, layer=layer))
    return children


def right_hand(ids, hand_id, length):
    """The hand at the end of the right arm: a kinematic body for the joint that holds what it
    takes, and the take point the object is put on (pointing forward and up)."""
    point = ids()
    return [obj(ids, "HandR", [
        {"type": "Rigidbody", "id": ids(), "isKinematic": True, "useGravity": False},
        {"type": "AutoTakeComponent", "id": hand_id, "_takePoint": ref(point)},
    ], [obj(ids, "TakePoint", [], pos=(0, 0, 0.04), rot=quat_x(-60), layer=LAYER_CHARACTER, oid=point)],
        pos=(0, -length, 0), layer=LAYER_CHARACTER)]


def character(name, skin, enemy=False, big=False, health=10, damage=4, reach=3.0, fov=120, delay=(0.2, 0.4),
              contact=0.6, chase_speed=2.0):
    """A character template: the root holds the parts' components, the children are its body."""
    ids = Ids()
    root_id = ids()
    c = {k: ids() for k in ("entity", "body", "capsule", "health", "collision", "attack", "weapons", "anim",
                            "ragdoll", "mover", "character", "animator", "events", "text", "hand", "bone",
                            "blood", "hit", "join", "landing")}

    def trigger_part(label):
        # The body part is the skeleton's root bone: its (kinematic) body is the one a hit names,
        # so the ragdoll's own "Body" takes the killing hit's push.
        bone = [{"type": "Rigidbody", "id": c["bone"], "isKinematic": True, "useGravity": False}] if label == "Body" else []
        return bone + [{"type": "SphereCollider", "id": ids(), "radius": 0.35, "isTrigger": True},
                {"type": "CollisionEntity", "id": ids(), "_characterCollision": ref(c["collision"]),
                 "_canTakeObstacle": True, "_canSendCollisions": True, "_canSendTriggerCollisions": True}]

    # Crowd members take what they run over in the right hand; enemies fight bare-handed.
    hand = None if enemy else (lambda length: right_hand(ids, c["hand"], length))
    children = skeleton(ids, skin, LAYER_CHARACTER, body=trigger_part, hand=hand)

    team = 1 if enemy else 0
    components = [
        {"type": "ChildTemplateEntity", "id": c["entity"]},
        {"type": "Rigidbody", "id": c["body"], "useGravity": False, "mass": 2 if big else 1,
         "constraints": FREEZE_UPRIGHT},
        {"type": "CapsuleCollider", "id": c["capsule"], "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "HealthComponent", "id": c["health"], "_startHealth": health},
        {"type": "CharacterCollisionController", "id": c["collision"], "_character": ref(c["character"]),
         "_takeComponents": [] if enemy else [ref(c["hand"])]},
        {"type": "AutoDamageController", "id": c["attack"], "_currentCharacter": ref(c["character"]),
         "_weaponController": ref(c["weapons"]), "_distanceToAttack": reach, "_fovAngle": fov,
         "_delayBetweenAttack": 1.0, "_currentAttackInfo": {"DelayBeforeAttack": {"Min": delay[0], "Max": delay[1]},
                                                             "DamageEffect": ref(c["hit"])}},
        spawner(ids, "Blood", c["blood"]),
        spawner(ids, "Hit", c["hit"]),
        {"type": "WeaponController", "id": c["weapons"], "_character": ref(c["character"]),
         "_startDamageInfo": {"Damage": damage, "ForceMultiplier": 1}},
        {"type": "AnimatorControllerBase", "id": c["anim"], "_character": ref(c["character"]),
         "_animator": ref(c["animator"])},
        {"type": "RagdollControllerBase", "id": c["ragdoll"], "_character": ref(c["character"]),
         "_ragdoll": "Characters/Ragdolls/" + name + "Ragdoll"},
        {"type": "Animator", "id": c["animator"], "runtimeAnimatorController": "Animators/Character"},
        {"type": "AnimationWeaponEventHandler", "id": c["events"], "_autoDamageController": ref(c["attack"]),
         "_eventInfos": [{"Key": "Hit", "IsActive": True}, {"Key": "End", "IsActive": False}]},
    ]
    if enemy:
        c["patrol"], c["vision"], c["root"] = ids(), ids(), root_id
        components.append({"type": "CustomPatrol", "id": c["patrol"], "_characterBase": ref(c["character"]),
                           "_moveController": ref(c["mover"])})
        # A guard steps toward a member it sees, slower than the crowd runs.
        components.append({"type": "MoveController", "id": c["mover"], "_customCharacter": ref(c["character"]),
                           "_movingSpeed": chase_speed, "_rotationSpeed": 6})
        components.append(spawner(ids, "Landing", c["landing"]))
        components.append({"type": "EnemyCharacter", "id": c["character"], "_customPatrol": ref(c["patrol"]),
                           "_customEnemyVisionController": ref(c["vision"]), "_moveController": ref(c["mover"]),
                           "_landingEffect": ref(c["landing"]), "_killSound": "Audio/Units/Enemy down"})
    else:
        components.append({"type": "PlayerMovementController", "id": c["mover"],
                           "_customCharacter": ref(c["character"]), "_speedCorrectionOutsideCrowd": 0.5})
        components.append(spawner(ids, "Recruit", c["join"]))
        components.append({"type": "TextAboveObject", "id": c["text"], "_joinEffect": ref(c["join"])})
        components.append({"type": "CustomCharacter", "id": c["character"], "_moveController": ref(c["mover"]),
                           "_textAboveObject": ref(c["text"])})
    character_fields = {
        "_startCharacterTeam": team if enemy else 2,
        "_characterCollision": ref(c["collision"]), "_autoDamageController": ref(c["attack"]),
        "_healthComponent": ref(c["health"]), "_weaponController": ref(c["weapons"]),
        "_mainRigidbody": ref(c["body"]), "_rootRigidbody": ref(c["bone"]),
        "_rootTransform": ref(root_id), "_mainTransform": ref(root_id), "_mainRotationTransform": ref(root_id),
        "_mainCollider": ref(c["capsule"]), "_ragdollController": ref(c["ragdoll"]),
        "_animatorController": ref(c["anim"]), "_isBigCharacter": big,
        "_killEffect": ref(c["blood"]), "_killEffectColor": color(0.7, 0.04, 0.04),
        # How close another character comes to this one before it stops and swings: a fight
        # is in contact when the two are nearer than the sum of their distances.
        "_moveTargetInfo": {"Target": ref(root_id), "MinDistanceToTarget": contact},
    }
    if not enemy:
        # The crowd wears the player's skin.
        skins = make_skins.skin_controller(ids, children, LAYER_CHARACTER)
        components.append(skins)
        character_fields["_characterSkinController"] = ref(skins["id"])
    for comp in components:
        if comp["id"] == c["character"]:
            comp.update(character_fields)
    if enemy:
        children += enemy_vision(ids, c)
    root = obj(ids, name, components, children, scale=character_scale(big), layer=LAYER_CHARACTER, oid=root_id)
    return {"root": root}


def character_scale(big):
    return (1.35, 1.35, 1.35) if big else None


def ragdoll(name, skin, big=False, skinned=False):
    """The ragdoll a character falls as: its skeleton with a body and collider on each part, the
    limbs and head held to the body by character joints. Kept switched off (the pool switches on
    what it hands out) and kinematic until a death puts it in the character's pose."""
    ids = Ids()
    root_id, ragdoll_id = ids(), ids()
    bodies = {}
    mass = 2 if big else 1

    def body(label):
        bodies[label] = ids()
        comps = [{"type": "Rigidbody", "id": bodies[label], "isKinematic": True, "mass": (3 if label == "Body" else 0.6) * mass}]
        if label == "Body":
            comps.append({"type": "BoxCollider", "id": ids(), "size": [1, 2, 1]})
        else:
            comps.append({"type": "SphereCollider", "id": ids(), "radius": 0.5})
            # The neck, at the bottom of the head.
            comps.append({"type": "CharacterJoint", "id": ids(), "connectedBody": ref(bodies["Body"]),
                          "anchor": [0, -0.5, 0], "axis": [0, 1, 0], "swingAxis": [1, 0, 0],
                          "lowTwistLimit": -30, "highTwistLimit": 30, "swing1Limit": 35, "swing2Limit": 25})
        return comps

    def limb(label, length, width):
        bodies[label] = ids()
        arm = label.startswith("Arm")
        # Twist about the limb, swing forward and back about x, a little sideways.
        return [{"type": "Rigidbody", "id": bodies[label], "isKinematic": True, "mass": 0.5 * mass},
                {"type": "BoxCollider", "id": ids(), "size": [width, length, width], "center": [0, -length / 2, 0]},
                {"type": "CharacterJoint", "id": ids(), "connectedBody": ref(bodies["Body"]),
                 "anchor": [0, 0, 0], "axis": [0, -1, 0], "swingAxis": [1, 0, 0],
                 "lowTwistLimit": -20, "highTwistLimit": 20, "swing1Limit": 80 if arm else 60,
                 "swing2Limit": 45 if arm else 20}]

    children = skeleton(ids, skin, LAYER_RAGDOLL, body=body, limb=limb)
    ragdoll_components = [{"type": "CharacterRagdoll", "id": ragdoll_id}]
    if skinned:
        skins = make_skins.skin_controller(ids, children, LAYER_RAGDOLL)
        ragdoll_components[0]["_characterSkinController"] = ref(skins["id"])
        ragdoll_components.append(skins)
    root = obj(ids, name + "Ragdoll", ragdoll_components, children,
               scale=character_scale(big), layer=LAYER_RAGDOLL, active=False, oid=root_id)
    # Every transform of the ragdoll, in hierarchy order, with its body when it has one.
    infos = []

    def collect(o):
        body_id = next((c["id"] for c in o["components"] if c["type"] == "Rigidbody"), None)
        info = {"Name": o["name"], "Transform": ref(o["id"]), "HasRb": body_id is not None}
        if body_id is not None:
            info["Rigidbody"] = ref(body_id)
        infos.append(info)
        for ch in o.get("children", []):
            collect(ch)

    collect(root)
    root["components"][0].update({"_transformInfos": infos, "_rootRigidbody": ref(bodies["Body"])})
    return {"root": root}


def weapon(ids, name="Bat", pos=None):
    """A bat: lying, it turns on the floor (its own animator, the take collider on); held, the
    lying look is switched off for the held one, which points along the take point."""
    weapon_id, body_id, collider_id, animator_id, held_id, lying_id = ids(), ids(), ids(), ids(), ids(), ids()
    pickup_id, hit_id = ids(), ids()
    held = obj(ids, "Held", mesh(ids, "Cylinder", "Materials/Level/Crate"), pos=(0, 0, 0.35), rot=quat_x(90),
               scale=(0.1, 0.4, 0.1), layer=LAYER_PICKUP, active=False, oid=held_id)
    lying = obj(ids, "Lying", [], [obj(ids, "BatMesh", mesh(ids, "Cylinder", "Materials/Level/Crate"), rot=quat_x(90),
                                       scale=(0.12, 0.5, 0.12), layer=LAYER_PICKUP)],
                pos=(0, 0.1, 0), layer=LAYER_PICKUP, oid=lying_id)
    return obj(ids, name, [
        {"type": "Rigidbody", "id": body_id, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "id": collider_id, "isTrigger": True, "size": [0.5, 0.8, 1.2], "center": [0, 0.4, 0]},
        {"type": "Animator", "id": animator_id, "runtimeAnimatorController": "Animators/LyingWeapon"},
        {"type": "WeaponBase", "id": weapon_id, "_rigidbody": ref(body_id), "_takeCollider": ref(collider_id),
         "_animator": ref(animator_id), "_rootTransforms": [ref(lying_id)],
         "_takeableObjectsSwitcher": {"enabledSceneObjects": [ref(held_id)], "disabledSceneObjects": [ref(lying_id)]},
         "_damageInfo": {"Damage": 6, "ForceMultiplier": 2}, "_pickUpEffect": ref(pickup_id),
         "_attackInfo": {"DelayBeforeAttack": {"Min": 0.1, "Max": 0.25}, "DamageEffect": ref(hit_id)}},
        spawner(ids, "PickUp", pickup_id),
        spawner(ids, "Hit", hit_id),
    ], [held, lying], pos=pos, layer=LAYER_PICKUP)


def lying_weapon(ids, x, z):
    """A bat lying on the floor of a level at (x, z), for a member to pick up."""
    return weapon(ids, pos=(x, 0.05, z))


# The pack's characters: skin and fight figures. A guard swings first (its delay is shorter)
# and needs two hits for a member; a member needs three hits for a guard, so a guard meeting
# one member alone kills it, two members lose one of them and three win unhurt.
CHARACTERS = {
    "Member": ("Materials/Skins/Crowd", {"delay": (0.25, 0.4)}),
    "BigMember": ("Materials/Skins/CrowdBig", {"big": True, "health": 25, "damage": 8, "delay": (0.25, 0.4),
                                                "contact": 0.8}),
    "Enemy": ("Materials/Skins/Enemy", {"enemy": True, "health": 12, "damage": 5, "delay": (0.05, 0.1)}),
}


def template(name):
    """The character template of that name, as the pack writes it."""
    skin, kind = CHARACTERS[name]
    return character(name, skin, **kind)


def write_characters():
    for name, (skin, kind) in CHARACTERS.items():
        write("Resources/Characters/%s.prefab.json" % name, template(name))
        write("Resources/Characters/Ragdolls/%sRagdoll.prefab.json" % name, ragdoll(name, skin, big=kind.get("big", False),
                                                                                skinned=not kind.get("enemy", False)))
    # The weapon as a template of its own, the same object a level lays on its floor.
    ids = Ids()
    write("Resources/Characters/Weapons/Bat.prefab.json", {"root": weapon(ids)})


def main():
    write_controller()
    write_characters()


if __name__ == "__main__":
    main()
