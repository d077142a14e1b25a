#!/usr/bin/env python3
"""Writes the sample content pack's materials, skies, props, levels, catalogue and autoplay paths.

The character templates come from make_characters.py, which this script runs first. Each level is a corridor along +z: the crowd starts at
the near end, meets lock doors and props on the way, and runs into the finish at the far end.
The autoplay path of a level follows the corridor's middle through every door to the finish.

Run from the repository root: python3 scripts/make_levels.py (writes under content/).
The output is deterministic: the same script writes the same files.
"""

import copy
import json
import math
import os

from pack_build import (FREEZE_UPRIGHT, LAYER_GROUND, RES, ROOT, Ids, color, max_id, mesh, obj, quat_x, quat_y, ref,
                        save_json, write)
from make_effects import spawner, write_effects
from make_characters import lying_weapon, template, write_characters, write_controller
from make_controls import alert_sign
from make_reach import STEER_TUTORIAL, fingerprint_animators, strip_fingerprint_animators


# --- materials (skins and level surfaces) ------------------------------------------------------

MATERIALS = {
    "Skins/Crowd": color(0.18, 0.55, 0.95),
    "Skins/CrowdBig": color(0.1, 0.35, 0.85),
    "Skins/Enemy": color(0.9, 0.22, 0.2),
    "Skins/Neutral": color(0.7, 0.7, 0.7),
    "Skins/Skin": color(0.96, 0.8, 0.66),
    "Level/Floor": color(0.55, 0.58, 0.62),
    "Level/Wall": color(0.35, 0.38, 0.45),
    "Level/Finish": color(0.25, 0.85, 0.4),
    "Level/Door": color(0.85, 0.65, 0.2),
    "Level/Crate": color(0.6, 0.42, 0.25),
    "Level/CardRed": color(0.95, 0.2, 0.25),
    "Level/CardGreen": color(0.2, 0.9, 0.3),
    "Level/CardBlue": color(0.2, 0.4, 0.95),
    "Lock/Board": color(0.14, 0.15, 0.2),
    "Lock/Key": color(0.75, 0.78, 0.85),
    "Lock/Enter": color(0.2, 0.8, 0.35),
    "Lock/Delete": color(0.85, 0.25, 0.25),
    "Lock/Scanner": color(0.25, 0.7, 0.95),
    "Lock/Pick": color(0.9, 0.75, 0.3),
    "Level/Coin": color(1.0, 0.82, 0.15),
    "Level/Mine": color(0.2, 0.2, 0.22),
    "Level/MineArmed": color(1.0, 0.15, 0.1),
    "Level/MineIdle": color(0.3, 0.9, 0.35),
    "Level/Hazard": color(0.85, 0.2, 0.15),
    "Level/Pad": color(0.95, 0.55, 0.1),
    "Level/PadOff": color(0.35, 0.35, 0.4),
    "Level/Checkpoint": color(0.3, 0.7, 1.0),
    "Level/Cage": color(0.3, 0.3, 0.34),
    "Level/Turret": color(0.25, 0.28, 0.33),
    "Level/Bullet": color(1.0, 0.9, 0.3),
    "Level/AlarmLamp": color(1.0, 0.2, 0.15),
}

# Flat see-through looks: view cones and the alarm ray.
TRANSPARENT = {
    "Vision/Patrol": color(1.0, 0.95, 0.4, 0.35),
    "Vision/Attack": color(1.0, 0.2, 0.15, 0.45),
    "Vision/Alert": color(1.0, 0.2, 0.15, 0.9),
    "Vision/Device": color(0.4, 0.8, 1.0, 0.3),
    "Level/AlarmRay": color(1.0, 0.2, 0.2, 0.5),
}


def write_materials():
    for name, c in MATERIALS.items():
        write("Resources/Materials/%s.material.json" % name,
              {"shader": "Standard", "color": c, "properties": {"_Glossiness": 0.2}})
    for name, c in TRANSPARENT.items():
        write("Resources/Materials/%s.material.json" % name, {"shader": "Unlit/Transparent", "color": c})


def write_props():
    """The pieces a breakable crate falls into."""
    ids = Ids()
    pieces = []
    for i, (x, y, z) in enumerate([(-0.25, 0.25, -0.25), (0.25, 0.25, -0.25), (-0.25, 0.25, 0.25),
                                   (0.25, 0.25, 0.25), (0, 0.75, 0)]):
        pieces.append(obj(ids, "Piece%d" % i, mesh(ids, "Cube", "Materials/Level/Crate") +
                          [{"type": "Rigidbody", "id": ids(), "mass": 0.2},
                           {"type": "BoxCollider", "id": ids(), "size": [1, 1, 1]}],
                          pos=(x, y - 0.5, z), scale=(0.48, 0.48, 0.48)))
    # The breakable prop finds its pieces under the set's "fragments" child.
    write("Resources/Props/CrateFragments.prefab.json",
          {"root": obj(ids, "CrateFragments", [], [obj(ids, "fragments", [], pieces)])})
    # A turret's round: a small solid ball without gravity; walls stop it, a body part takes one hit.
    ids = Ids()
    ball, body, bullet, hit = ids(), ids(), ids(), ids()
    write("Resources/Props/Bullet.prefab.json", {"root": obj(ids, "Bullet", [
        {"type": "SphereCollider", "id": ball, "radius": 0.12},
        {"type": "Rigidbody", "id": body, "useGravity": False, "mass": 0.05},
        {"type": "DirectionalBullet", "id": bullet, "_speed": 12, "_rigidbody": ref(body),
         "_damageInfo": {"Damage": 2, "ForceMultiplier": 0.2}, "_lifeTime": 2, "_maxDistance": 14,
         "_canDamageByTrigger": True, "_destroyEffect": ref(hit)},
        spawner(ids, "BulletHit", hit),
    ], [obj(ids, "Look", mesh(ids, "Sphere", "Materials/Level/Bullet"), scale=(0.24, 0.24, 0.24))])})


def dress_locks():
    """Gives the lock minigames' pieces their looks: meshes on the plugs and sockets, the printed
    buttons and the keypad, the scanner, the pick and its pins, and a board behind each lock.
    The locks' workings (Resources/Locks/*) are authored by hand; this only adds the looks."""
    looks = {
        "ElectroLock": {"Plug0": ("Sphere", None), "Plug1": ("Sphere", None), "Socket0": ("Sphere", None),
                        "Socket1": ("Sphere", None), "Socket2": ("Sphere", None), "Lamp": ("Sphere", None)},
        "FingerprintLock": dict([("Digit%d" % d, ("Cube", "Materials/Lock/Key")) for d in range(1, 10)] +
                                [("Enter", ("Cube", "Materials/Lock/Enter")), ("Delete", ("Cube", "Materials/Lock/Delete")),
                                 ("Finder", ("Cylinder", "Materials/Lock/Scanner"))]),
        "SimpleLock": {"Pick": ("Cube", "Materials/Lock/Pick"), "Pin0": ("Cube", "Materials/Lock/Key"),
                       "Pin1": ("Cube", "Materials/Lock/Key")},
    }
    scales = {"Cube": [0.8, 0.8, 0.15], "Cylinder": [0.6, 0.1, 0.6], "Sphere": [0.6, 0.6, 0.6]}
    for lock, parts in looks.items():
        path = os.path.join(RES, "Locks", lock + ".prefab.json")
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        root = data["root"]
        # What an earlier run added goes first, so the ids come out the same every run.
        root["children"] = [c for c in root["children"] if c.get("name") != "Board"]
        for child in root["children"]:
            child["children"] = [c for c in child.get("children", []) if c.get("name") != "Look"]
            if not child["children"]:
                del child["children"]
            child["components"] = [c for c in child["components"] if c["type"] != "EffectSpawner"]
        next_id = [max_id(root) + 1]

        def new_id():
            next_id[0] += 1
            return next_id[0]

        for child in root.get("children", []):
            if child.get("name") not in parts:
                continue
            kind, material = parts[child["name"]]
            if material is None:
                # The piece's own renderer shows it (its material follows its state): give it a mesh.
                if not any(c["type"] == "MeshFilter" for c in child["components"]):
                    child["components"].append({"type": "MeshFilter", "id": new_id(), "sharedMesh": "Builtin/" + kind})
                continue
            scale = [0.2, 1.2, 0.15] if child["name"] == "Pick" else scales[kind]
            offset = [0, 0.6, 0] if child["name"] == "Pick" else [0, 0, 0]
            rot = quat_x(90) if kind == "Cylinder" else None
            look = {"id": new_id(), "name": "Look", "transform": {"localPosition": offset, "localScale": scale},
                    "components": [{"type": "MeshFilter", "id": new_id(), "sharedMesh": "Builtin/" + kind},
                                   {"type": "MeshRenderer", "id": new_id(), "sharedMaterials": [material]}]}
            if rot:
                look["transform"]["localRotation"] = rot
            child.setdefault("children", []).append(look)
        # A socket sparks when a plug is put in it.
        for child in root["children"]:
            for c in child["components"]:
                if c["type"] == "InputConnector":
                    spark = spawner(None, "Spark", new_id())
                    c["_electricalEffect"] = ref(spark["id"])
                    child["components"].append(spark)
                    break
        root["children"].append({"id": new_id(), "name": "Board",
                                 "transform": {"localPosition": [0, 0, -0.6], "localScale": [7, 5, 0.2]},
                                 "components": [{"type": "MeshFilter", "id": new_id(), "sharedMesh": "Builtin/Cube"},
                                                {"type": "MeshRenderer", "id": new_id(),
                                                 "sharedMaterials": ["Materials/Lock/Board"]}]})
        save_json(path, data)





# --- level elements beside the locks --------------------------------------------------------------

def break_effect(ids, effect_id):
    """The pack's break effect (Prefabs/Effects/Break) as a child of a breakable prop, lasting
    as long as its pieces fly (the prop keeps its copy for the effect's duration)."""
    with open(os.path.join(RES, "Prefabs", "Effects", "Break.prefab.json"), encoding="utf-8") as f:
        source = json.load(f)["root"]
    comps = copy.deepcopy(source["components"])
    for c in comps:
        c["id"] = effect_id if c["type"] == "ParticleSystem" else ids()
        if c["type"] == "ParticleSystem":
            c["main"]["duration"] = c["main"]["startLifetime"] + 0.2
    return obj(ids, "BreakEffect", comps)


def volume(ids, name, trigger, pos, size, center=(0, 1, 0), children=None, extra=None):
    """An object with a trigger box and the trigger component `trigger` (a dict without ids) on it."""
    trigger_id, collider_id = ids(), ids()
    comps = [dict(trigger, id=trigger_id, _triggerCollider=ref(collider_id)),
             {"type": "BoxCollider", "id": collider_id, "isTrigger": True, "size": list(size), "center": list(center)}]
    return obj(ids, name, comps + (extra or []), children, pos=pos), trigger_id


def inline_character(ids, template, name, pos, rot=None, team=None, skin=None):
    """A character template written into the level itself (so level objects can refer to its
    parts and it to theirs): the template's tree with fresh ids of this file. Returns the object
    and the map from the template's ids to the new ones."""
    root = copy.deepcopy(template["root"])
    new = {}

    def renumber(o):
        new[o["id"]] = ids()
        o["id"] = new[o["id"]]
        o["components"] = [c for c in o.get("components", []) if c["type"] != "ChildTemplateEntity"]
        for c in o["components"]:
            new[c["id"]] = ids()
            c["id"] = new[c["id"]]
        for ch in o.get("children", []):
            renumber(ch)

    def reref(v):
        if isinstance(v, dict):
            if set(v) == {"ref"}:
                v["ref"] = new[v["ref"]]
            else:
                for x in v.values():
                    reref(x)
        elif isinstance(v, list):
            for x in v:
                reref(x)

    renumber(root)
    reref(root)
    root["name"] = name
    t = root.setdefault("transform", {})
    t["localPosition"] = list(pos)
    if rot is not None:
        t["localRotation"] = rot

    def each(o):
        yield o
        for ch in o.get("children", []):
            yield from each(ch)

    for o in each(root):
        for c in o["components"]:
            if team is not None and "_startCharacterTeam" in c:
                c["_startCharacterTeam"] = team
            if skin and c["type"] == "MeshRenderer" and c["sharedMaterials"] == ["Materials/Skins/Crowd"]:
                c["sharedMaterials"] = [skin]
    return root, new


def component(o, type_name):
    for c in o["components"]:
        if c["type"] == type_name:
            return c
    raise KeyError(type_name)


MEMBER = template("Member")
ENEMY = template("Enemy")


def neutral(ids, x, z):
    """A bystander of no team by the path; the crowd's zone recruits it."""
    o, _ = inline_character(ids, MEMBER, "Neutral", (x, 0, z), rot=quat_y(180), team=0, skin="Materials/Skins/Neutral")
    return o


def cage(ids, x, z, captives):
    """Captives behind bars beside the path at (x, z); the cage door is a volume reaching onto the
    path. Opened, the bars drop and each captive walks to the point before the cage, then to the crowd."""
    side = 1 if x > 0 else -1
    objects, captive_ids, bar_ids = [], [], []
    point_id = ids()
    objects.append(obj(ids, "CagePoint", [], pos=(x - side * 1.6, 0, z), oid=point_id))
    for i in range(captives):
        o, new = inline_character(ids, MEMBER, "Captive%d" % i, (x + side * 0.2, 0, z + (i - (captives - 1) / 2) * 0.8),
                                  rot=quat_y(-90 * side), team=0, skin="Materials/Skins/Neutral")
        component(o, "CustomCharacter")["_targetPoint"] = ref(point_id)
        captive_ids.append(component(o, "CustomCharacter")["id"])
        objects.append(o)
    depth = 0.8 * captives + 0.6
    for label, bx, bz, size in (("Front", x - side * 0.6, z, (0.12, 2.0, depth)),
                                ("Near", x + side * 0.2, z - depth / 2, (1.6, 2.0, 0.12)),
                                ("Far", x + side * 0.2, z + depth / 2, (1.6, 2.0, 0.12))):
        body = ids()
        bar_ids.append(body)
        objects.append(obj(ids, "CageBars" + label, mesh(ids, "Cube", "Materials/Level/Cage") + [
            {"type": "Rigidbody", "id": body, "isKinematic": True, "mass": 0.5},
            {"type": "BoxCollider", "id": ids(), "size": [1, 1, 1]}], pos=(bx, 1.0, bz), scale=size))
    door, _ = volume(ids, "CageDoor", {"type": "FreeCharacters", "_characters": [ref(i) for i in captive_ids],
                                       "_rigidbodies": [ref(i) for i in bar_ids], "_maxSpeedToTarget": 1,
                                       "_shouldDisableAfterTrigger": True},
                     (x - side * 2.0, 0, z), (2.4, 2, depth))
    return objects + [door]


def key_door(ids, colour, z, width):
    """A door of the card's colour across the corridor, solid until the crowd brings the card."""
    closed_id, solid_id = ids(), ids()
    closed = obj(ids, "Closed", mesh(ids, "Cube", "Materials/Level/Card" + colour) +
                 [{"type": "BoxCollider", "id": solid_id, "size": [1, 1, 1]}], pos=(0, 1.25, 0.5),
                 scale=(width, 2.5, 0.3), oid=closed_id)
    o, _ = volume(ids, colour + "Door", {"type": "KeyCardDoorTrigger",
                                          "_openConditions": [{"Type": {"Red": 1, "Green": 2, "Blue": 3}[colour], "Count": 1}],
                                          "_openObjectsSwitcher": {"disabledSceneObjects": [ref(closed_id)]},
                                          "_collidersForDisableInSuccess": [ref(solid_id)],
                                          "_openingDoorSound": "Audio/Units/Door open",
                                          "_notOpeningDoorSound": "Audio/Units/Door denied"},
                  (0, 0, z), (width, 2.5, 2.0), center=(0, 1.25, -0.6), children=[closed])
    return o


def checkpoint(ids, z, width):
    o, _ = volume(ids, "Checkpoint", {"type": "CheckpointTrigger"}, (0, 0, z), (width, 2, 1),
                  children=[obj(ids, "Stripe", mesh(ids, "Cube", "Materials/Level/Checkpoint"), pos=(0, 0.01, 0),
                                scale=(width, 0.02, 0.4))])
    return o


def coin(ids, x, z):
    fx = ids()
    o, _ = volume(ids, "Coin", {"type": "MainCurrencyTrigger", "_addCurrencyValue": 5,
                                "_triggerMulticallInfo": {"Key": "coin", "LockTime": 0.05}, "_collideEffect": ref(fx),
                                "_playerTriggerCollisionSounds": "Audio/Units/Coin pickup"},
                  (x, 0, z), (1.0, 2, 1.0), children=[obj(ids, "Look", mesh(ids, "Cylinder", "Materials/Level/Coin") +
                                                          # It spins about the world's up (its own z, stood up).
                                                          [{"type": "RotationScript", "id": ids(), "speedz": 180,
                                                            "Z": True}],
                                                          pos=(0, 0.6, 0), rot=quat_x(90), scale=(0.5, 0.06, 0.5))],
                  extra=[spawner(ids, "Coin", fx)])
    return o


def mine(ids, x, z):
    armed, idle, armed_fx, boom_fx = ids(), ids(), ids(), ids()
    o, _ = volume(ids, "Mine", {"type": "Mine", "_explosionDelay": 0.6, "_damageInfo": {"Damage": 30, "ForceMultiplier": 3},
                                "_activateZone": ref(armed), "_deactivateZone": ref(idle),
                                "_activateEffect": ref(armed_fx), "_explodeEffect": ref(boom_fx),
                                "_timerSound": "Audio/Units/Mine beep", "_explosionSounds": "Audio/Units/Explosion"},
                  (x, 0, z), (1.4, 1.5, 1.4), center=(0, 0.75, 0), children=[
                      obj(ids, "Body", mesh(ids, "Cylinder", "Materials/Level/Mine"), pos=(0, 0.08, 0),
                          scale=(0.7, 0.08, 0.7)),
                      obj(ids, "Armed", mesh(ids, "Sphere", "Materials/Level/MineArmed"), pos=(0, 0.2, 0),
                          scale=(0.18, 0.18, 0.18), active=False, oid=armed),
                      obj(ids, "Idle", mesh(ids, "Sphere", "Materials/Level/MineIdle"), pos=(0, 0.2, 0),
                          scale=(0.18, 0.18, 0.18), oid=idle)],
                  extra=[spawner(ids, "MineArmed", armed_fx), spawner(ids, "Explosion", boom_fx)])
    return o


def kill_zone(ids, name, x, z, size, switching=0.0, active=True):
    """A damage volume with a red slab that shows while it is on; `switching` > 0 flips it."""
    shown, fx = ids(), ids()
    trap = {"type": "DamageTriggerWithForce", "_isActive": active, "_switchingDelay": switching, "_force": 4,
            "_swichableObject": ref(shown), "_damageInfo": {"Damage": 100, "ForceMultiplier": 1},
            "_damageEffect": ref(fx)}
    o, trap_id = volume(ids, name, trap, (x, 0, z), size, center=(0, size[1] / 2, 0), children=[
        obj(ids, "Blade", mesh(ids, "Cube", "Materials/Level/Hazard"), pos=(0, size[1] / 2, 0),
            scale=(size[0], size[1], size[2] * 0.3), active=active, oid=shown)], extra=[spawner(ids, "Trap", fx)])
    return o, trap_id


def pad(ids, name, x, z, component_fields, wires=()):
    look = ids()
    o, pad_id = volume(ids, name, component_fields, (x, 0, z), (1.6, 1, 1.6), center=(0, 0.5, 0), children=[
        obj(ids, "Plate", mesh(ids, "Cube", "Materials/Level/Pad"), pos=(0, 0.02, 0), scale=(1.4, 0.04, 1.4), oid=look)])
    return o, pad_id


def spring_trap(ids, pad_x, pad_z, trap_x, trap_z):
    """A touch plate on the path that switches on a kill zone beside it for two seconds."""
    trap, trap_id = kill_zone(ids, "SpringTrap", trap_x, trap_z, (1.5, 1.5, 1.5), active=False)
    plate, _ = pad(ids, "TouchPlate", pad_x, pad_z, {"type": "ObstacleTriggerActivator", "_damageTrigger": ref(trap_id),
                                                     "_activeTime": 2})
    return [trap, plate]


def gate(ids, pad_x, pad_z, gate_z, width):
    """A kill zone across the corridor and, before it, the pad that switches it off."""
    trap, trap_id = kill_zone(ids, "LaserGate", 0, gate_z, (width, 1.2, 0.6))
    wire = ids()
    wires = obj(ids, "Wire", [{"type": "MeshFilter", "id": ids(), "sharedMesh": "Builtin/Cube"},
                              {"type": "MeshRenderer", "id": wire, "sharedMaterials": ["Materials/Level/Pad"]}],
                pos=(pad_x, 0.02, (pad_z + gate_z) / 2), scale=(0.1, 0.04, abs(gate_z - pad_z)))
    plate, _ = pad(ids, "GatePad", pad_x, pad_z, {"type": "DeactivateObstacle", "_obstacle": ref(trap_id),
                                                  "_wires": [ref(wire)], "_active": "Materials/Level/Pad",
                                                  "_inactive": "Materials/Level/PadOff"})
    return [trap, wires, plate]


PATROL_KINDS = {"rewind": 0, "loop": 1, "facing": 2, "none": 3}


def patroller(ids, kind, x, z, points, facing=180):
    """An enemy with its view cone on a patrol of the given kind through level points (x, z)."""
    o, new = inline_character(ids, ENEMY, "Guard" + kind.capitalize(), (x, 0, z), rot=quat_y(facing))
    # The guard's own mover walks the route at a patrol's pace.
    component(o, "MoveController")["_movingSpeed"] = 1.5
    patrol = component(o, "CustomPatrol")
    patrol["_type"] = PATROL_KINDS[kind]
    patrol["_waitDelay"] = 1
    marks = []
    targets = []
    for px, pz in points:
        mark = ids()
        marks.append(obj(ids, "PatrolPoint", [], pos=(px, 0, pz), oid=mark))
        targets.append({"Target": ref(mark), "MinDistanceToTarget": 0.3})
    patrol["_patrolTargets"] = targets
    return [o] + marks


TURRET_KINDS = {"fixed": 0, "spinning": 1, "sweeping": 2, "sliding": 3}


def turret(ids, kind, x, z, facing):
    """A turret by the wall: a head that turns (and carries the muzzle) and a device cone that
    finds the crowd; the sliding kind runs along the wall and fires blind."""
    body_id, muzzle_id, vision_id, filter_id, renderer_id = ids(), ids(), ids(), ids(), ids()
    muzzle = obj(ids, "Muzzle", [], pos=(0, 0, 0.7), oid=muzzle_id)
    body = obj(ids, "Body", mesh(ids, "Cube", "Materials/Level/Turret"), [muzzle], pos=(0, 1.1, 0),
               scale=(0.6, 0.4, 0.9), oid=body_id)
    vision = obj(ids, "Vision", [
        {"type": "ObstacleVision", "id": vision_id, "_target": ref(body_id), "_currentObstacle": ref(body_id),
         "_meshFilter": ref(filter_id), "_meshRenderer": ref(renderer_id), "_distanceToAttack": 7, "_fovAngle": 70,
         "_delayAfterTargeting": 0.5, "_ground_mask": 1 << 9, "_refreshRate": 0.1, "_precision": 30, "_enemyTeam": 2,
         "_positionOffset": [0, 0.05, 0], "_patrolMaterial": "Materials/Vision/Device",
         "_attackMaterial": "Materials/Vision/Attack"},
        {"type": "MeshFilter", "id": filter_id},
        {"type": "MeshRenderer", "id": renderer_id, "sharedMaterials": ["Materials/Vision/Device"]}])
    base = obj(ids, "Base", mesh(ids, "Cylinder", "Materials/Level/Turret"), pos=(0, 0.45, 0), scale=(0.5, 0.45, 0.5))
    fields = {"type": "Turret", "id": ids(), "_stateMoving": TURRET_KINDS[kind], "_bulletTemplate": "Props/Bullet",
              "_body": ref(body_id), "_spawnBulletPoint": ref(muzzle_id), "_rechargeDuration": 1.2,
              "_obstacleVision": ref(vision_id), "_angle": 70, "_rotationTime": 2, "_rotationEase": 4,
              "_distance": 4, "_moveTime": 3, "_moveEase": 4, "_rotationSpeed": 50}
    # The flash plays at the muzzle.
    flash = ids()
    muzzle["components"].append(spawner(ids, "Muzzle", flash))
    fields["_shotEffect"] = ref(flash)
    return obj(ids, "Turret" + kind.capitalize(), [fields], [base, body, vision], pos=(x, 0, z), rot=quat_y(facing))


def alarm(ids, z, width, drops):
    """A ray across the corridor; crossing it sounds the alarm lamps and drops enemies at the given
    (x, z) points from above."""
    root_id = ids()
    points = [obj(ids, "Drop", [], pos=(dx, 5, dz)) for dx, dz in drops]
    ray_id = ids()
    ray = obj(ids, "Ray", mesh(ids, "Cube", "Materials/Level/AlarmRay"), pos=(0, 0.8, 0), scale=(width, 0.05, 0.05),
              oid=ray_id)
    o, _ = volume(ids, "AlarmRay", {"type": "AlarmTrigger", "_spawnEnemiesRoot": ref(root_id),
                                    "_defaultRayColor": color(1, 0.3, 0.3, 0.5), "_alarmRayColor": color(1, 0, 0, 1)},
                  (0, 0, z), (width, 2, 0.5), children=[ray, obj(ids, "Drops", [], points, pos=(0, 0, 0), oid=root_id)])
    lamps = []
    for side in (-1, 1):
        light, glow = ids(), ids()
        lamps.append(obj(ids, "AlarmLamp", mesh(ids, "Sphere", "Materials/Level/AlarmLamp") + [
            {"type": "Light", "id": light, "lightType": 2, "intensity": 2, "range": 6, "color": color(1, 0.15, 0.1),
             "enabled": False},
            {"type": "AlarmObject", "id": ids(), "_alarmAnimation": ref(light), "_alarmEffect": ref(glow)},
            spawner(ids, "AlarmLight", glow)],
            pos=(side * (width / 2 - 0.3), 2.2, z), scale=(0.3, 0.3, 0.3)))
    return [o] + lamps

# --- levels ------------------------------------------------------------------------------------

def camera_rig(ids, rig_id, controller_id, camera_id):
    presets = [
        {"Type": "MenuCamera", "PositionOffset": [0, 9, -9], "Angle": [40, 0, 0], "FollowSpeed": 5, "LookSpeed": 5,
         "switchDuration": 0.4, "UpdateType": 1},
        {"Type": "FollowCrowdCamera", "PositionOffset": [0, 13, -9], "Angle": [52, 0, 0], "FollowSpeed": 6,
         "LookSpeed": 6, "switchDuration": 0.6, "UpdateType": 1},
    ]
    # The locks sit far above the level; their presets look at them from the front.
    for lock in ("OpenSimpleLock", "OpenElectroLock", "OpenFingerPrintLock"):
        presets.append({"Type": lock, "PositionOffset": [0, 0, 10], "Angle": [0, 180, 0], "FollowSpeed": 50,
                        "LookSpeed": 50, "switchDuration": 0, "UpdateType": 1})
    camera = obj(ids, "Camera", [{"type": "Camera", "id": camera_id, "fieldOfView": 50, "clearFlags": 1}],
               oid=ids())
    return obj(ids, "CameraRig", [{"type": "CameraController", "id": controller_id, "defaultCameraType": "MenuCamera",
                                   "currentCamera": ref(camera_id), "cameraInfos": presets}],
               [camera], pos=(0, 9, -9), rot=quat_x(40), oid=rig_id)


def lock_door(ids, kind, z, settings):
    door_id, trigger_id, collider_id, opened_id, closed_id = ids(), ids(), ids(), ids(), ids()
    field = {"pins": "_simpleLockSettings", "electro": "_electroLockSettings", "fingerprint": "_lockSettings"}[kind]
    type_name = {"pins": "OpenSimpleLockTrigger", "electro": "OpenElectroLockTrigger",
                 "fingerprint": "OpenFingerPrintLockTrigger"}[kind]
    closed = obj(ids, "Closed", mesh(ids, "Cube", "Materials/Level/Door"), pos=(0, 1.25, 0), scale=(6, 2.5, 0.3),
                 oid=closed_id)
    opened = obj(ids, "Opened", [], active=False, oid=opened_id)
    return obj(ids, {"pins": "PinDoor", "electro": "ElectroDoor", "fingerprint": "FingerprintDoor"}[kind] + str(int(z)),
               [{"type": type_name, "id": trigger_id, "_triggerCollider": ref(collider_id), field: settings,
                 "_openingDoorSound": "Audio/Units/Door open", "_notOpeningDoorSound": "Audio/Units/Door denied",
                 "_openObjectsSwitcher": {"enabledSceneObjects": [ref(opened_id)],
                                          "disabledSceneObjects": [ref(closed_id)]}},
                {"type": "BoxCollider", "id": collider_id, "isTrigger": True, "size": [6, 2.5, 1.0],
                 "center": [0, 1.25, 0]}],
               [closed, opened], pos=(0, 0, z), oid=door_id)


LOCK_SETTINGS = {
    "pins": {"GameTime": 30, "LockSetting": [{"OpeningAngle": 90, "RangeAngle": 25, "OpenTime": 0.6},
                                             {"OpeningAngle": 250, "RangeAngle": 25, "OpenTime": 0.6}]},
    "electro": {"GameTime": 30, "ConnectorTypes": [1, 1, 2]},
    "fingerprint": {"GameTime": 60, "NumbersCount": 3},
}


def level(name, members, length, locks=(), big=0, crates=(), breakables=(), enemies=(), weapons=(), cards=(),
          key_doors=(), checkpoints=(), neutrals=(), cages=(), coins=(), mines=(), saws=(), spring_traps=(),
          gates=(), patrols=(), turrets=(), alarms=(), path=None, tutorial_door=False, tutorial=None):
    """A corridor level: members at the near end, lock doors at the given z, the finish at `length`.

    Beside the path stand crates and breakable crates, weapons lying about and enemies (from the
    enemy template, standing); key cards lie on the path (x, z; cards as (colour, x, z)) before
    the doors of their colour (key_doors: (colour, z)). Further elements, all by position:
    checkpoints (z), neutrals (x, z), cages (x, z, captives), coins (x, z), mines (x, z), saws
    (x, z, width: kill zones switching on and off), spring_traps (pad x, z, trap x, z), gates
    (pad x, z, gate z), patrols (kind, x, z, [points]), turrets (kind, x, z, facing) and alarms
    (z, [drop points]). `path` lists the autoplay waypoints (x, z) between the start and the
    finish when the middle of the corridor is not the way. With `tutorial_door` the first lock
    door shows its lock's tutorial before the lock; `tutorial` names the tutorial asset the level
    asks the tutorial manager for when it starts (completed when a finger first goes down to steer).
    """
    ids = Ids()
    root_id, level_id, lockctl_id, loader_id = ids(), ids(), ids(), ids()
    rig_id, camctl_id, cam_id = ids(), ids(), ids()
    crowd_id, crowdctl_id, zone_id, arrow_id = ids(), ids(), ids(), ids()
    lead_id, reader_id, input_id, mover_id, leadbody_id = ids(), ids(), ids(), ids(), ids()
    chars_id = ids()
    width = 8.0

    children = [camera_rig(ids, rig_id, camctl_id, cam_id),
                obj(ids, "Sun", [{"type": "Light", "id": ids(), "lightType": 1, "intensity": 1.1,
                                  "color": color(1, 0.96, 0.9)}],
                    rot={"x": 0.3696, "y": -0.2391, "z": 0.0990, "w": 0.8924})]
    # Ground and walls.
    floor = obj(ids, "Floor", mesh(ids, "Cube", "Materials/Level/Floor") +
                [{"type": "BoxCollider", "id": ids(), "size": [1, 1, 1]}],
                pos=(0, -0.5, length / 2 - 2), scale=(width + 2, 1, length + 8), layer=LAYER_GROUND)
    children.append(floor)
    for side in (-1, 1):
        children.append(obj(ids, "Wall" + ("L" if side < 0 else "R"),
                            mesh(ids, "Cube", "Materials/Level/Wall") +
                            [{"type": "BoxCollider", "id": ids(), "size": [1, 1, 1]}],
                            pos=(side * (width / 2 + 0.5), 1, length / 2 - 2), scale=(1, 2, length + 8)))
    # The lead point and the crowd around it.
    lead = obj(ids, "LeadPoint", [
        {"type": "CommonInputReader", "id": reader_id, "_downEventKey": "GameDown", "_upEventKey": "GameUp"},
        {"type": "MobileInputHandler", "id": input_id, "_controlPoint": ref(lead_id), "_inputReader": ref(reader_id),
         "_crowdController": ref(crowdctl_id), "_minMagnitudeCoefficient": 0.2},
        {"type": "Rigidbody", "id": leadbody_id, "useGravity": False, "constraints": FREEZE_UPRIGHT},
        {"type": "CrowdMoveController", "id": mover_id, "_mobileInputHandler": ref(input_id),
         "_rigidbody": ref(leadbody_id), "_speed": 5},
    ], pos=(0, 0, 0), oid=lead_id)
    # The crowd's zone rides on the lead point; its trigger recruits neutrals and freed captives.
    arrow = obj(ids, "Arrow", [], oid=arrow_id)
    zone_collider = ids()
    zone = obj(ids, "Zone", [{"type": "RecruitTrigger", "id": ids(), "_triggerCollider": ref(zone_collider)},
                             {"type": "SphereCollider", "id": zone_collider, "isTrigger": True, "radius": 1.25,
                              "center": [0, 1, 0]}], [arrow], oid=zone_id)
    lead["children"] = [zone]
    children.append(lead)
    children.append(obj(ids, "Crowd", [{"type": "CrowdController", "id": crowdctl_id, "_level": ref(level_id),
                                        "_mainPoint": ref(mover_id), "_zone": ref(zone_id), "_arrow": ref(arrow_id),
                                        "_startDistanceToRecruite": 2.0, "_increasingRecruitRadius": 0.1,
                                        "_coefficientZoneCharacters": 0.5, "_changeOffsetDuration": 0.2,
                                        "_cameraOffsetPerOneCharacter": 0.15}],
                        oid=crowd_id))
    # Members as child templates under "Characters", in a small block behind the lead point.
    templates = []
    for i in range(members):
        x = (i % 3 - 1) * 0.9
        z = -0.8 - (i // 3) * 0.9
        templates.append({"type": "DefaultChildTemplateInfo", "Template": "Characters/Member",
                          "Parent": ref(chars_id), "Position": [x, 0, z]})
    for i in range(big):
        templates.append({"type": "DefaultChildTemplateInfo", "Template": "Characters/BigMember",
                          "Parent": ref(chars_id), "Position": [(i - (big - 1) / 2) * 1.4, 0, -3.5]})
    children.append(obj(ids, "Characters", [], oid=chars_id))
    # Lock doors.
    for i, (kind, z) in enumerate(locks):
        settings = dict(LOCK_SETTINGS[kind], IsTutorial=True) if tutorial_door and i == 0 else LOCK_SETTINGS[kind]
        children.append(lock_door(ids, kind, z, settings))
    # Props along the walls.
    for x, z in crates:
        children.append(obj(ids, "Crate", mesh(ids, "Cube", "Materials/Level/Crate") +
                            [{"type": "BoxCollider", "id": ids(), "size": [1, 1, 1]}],
                            pos=(x, 0.5, z), scale=(1, 1, 1)))
    for x, z in breakables:
        # The crate's look is its "object" child (it goes at the break, the fragments come); the
        # break effect waits unplayed beside it and is played as a copy where the crate broke.
        effect_id = ids()
        effect = break_effect(ids, effect_id)
        children.append(obj(ids, "BreakableCrate",
                            [{"type": "BoxCollider", "id": ids(), "size": [1, 1, 1]},
                             {"type": "BreakableObject", "id": ids(), "fragments": "Props/CrateFragments",
                              "durability": 3, "explosiveForce": 150, "breakSound": "Audio/Units/Crate break",
                              "breakParticles": ref(effect_id)}],
                            [obj(ids, "object", mesh(ids, "Cube", "Materials/Level/Crate")), effect],
                            pos=(x, 0.5, z), scale=(1, 1, 1)))
    for x, z in enemies:
        templates.append({"type": "DefaultChildTemplateInfo", "Template": "Characters/Enemy",
                          "Parent": ref(chars_id), "Position": [x, 0, z], "Rotation": quat_y(180)})
    for x, z in weapons:
        children.append(lying_weapon(ids, x, z))
    for colour, x, z in cards:
        card_collider, card_fx = ids(), ids()
        children.append(obj(ids, "KeyCard" + colour, [
            {"type": "PickUpKeyCardTrigger", "id": ids(), "_keyCardType": {"Red": 1, "Green": 2, "Blue": 3}[colour],
             "_triggerEffect": ref(card_fx), "_playerTriggerCollisionSounds": "Audio/Units/Card pickup"},
            spawner(ids, "CardPickUp", card_fx),
            {"type": "BoxCollider", "id": card_collider, "isTrigger": True, "size": [1.5, 2, 1.5], "center": [0, 1, 0]},
        ], [obj(ids, "Card", mesh(ids, "Cube", "Materials/Level/Card" + colour), pos=(0, 0.8, 0),
                scale=(0.5, 0.05, 0.35))], pos=(x, 0, z)))
    for colour, z in key_doors:
        children.append(key_door(ids, colour, z, width))
    for z in checkpoints:
        children.append(checkpoint(ids, z, width))
    for x, z in neutrals:
        children.append(neutral(ids, x, z))
    for x, z, count in cages:
        children += cage(ids, x, z, count)
    for x, z in coins:
        children.append(coin(ids, x, z))
    for x, z in mines:
        children.append(mine(ids, x, z))
    for x, z, w in saws:
        children.append(kill_zone(ids, "Saw", x, z, (w, 1.5, 1.0), switching=1.0)[0])
    for px, pz, tx, tz in spring_traps:
        children += spring_trap(ids, px, pz, tx, tz)
    for px, pz, gz in gates:
        children += gate(ids, px, pz, gz, width)
    for kind, x, z, points in patrols:
        children += patroller(ids, kind, x, z, points)
    for kind, x, z, facing in turrets:
        children.append(turret(ids, kind, x, z, facing))
    for z, drops in alarms:
        children += alarm(ids, z, width, drops)
    # The finish: a volume across the corridor.
    finish_id, finishcol_id = ids(), ids()
    children.append(obj(ids, "Finish", [
        {"type": "FinishTrigger", "id": finish_id, "_triggerCollider": ref(finishcol_id)},
        {"type": "BoxCollider", "id": finishcol_id, "isTrigger": True, "size": [width, 2, 3], "center": [0, 1, 0]},
    ], [obj(ids, "FinishPad", mesh(ids, "Cube", "Materials/Level/Finish"), pos=(0, 0.01, 0), scale=(width, 0.02, 3))],
        pos=(0, 0, length)))
    alarm_id = ids()
    root = obj(ids, name, [
        {"type": "LevelBase", "id": level_id, "_levelType": "Normal", "_levelDifficulty": "normal",
         "_levelGameMode": "classic", "_tutorialType": "None", "_cameraController": ref(camctl_id),
         "_spawnObjectsRoot": ref(chars_id), "_levelChildLoader": ref(loader_id),
         "_crowdController": ref(crowdctl_id), "_lockController": ref(lockctl_id),
         "_customCharacterTemplate": "Characters/Member", "_customBigCharacterTemplate": "Characters/BigMember",
         **({"_alarmController": ref(alarm_id)} if alarms else {})},
        {"type": "LockController", "id": lockctl_id, "_lockOpeningDelay": 1, "_templateSimpleLock": "Locks/SimpleLock",
         "_templateElectroLock": "Locks/ElectroLock", "_templateFingerPrintLock": "Locks/FingerprintLock"},
        {"type": "CommonLevelChildLoader", "id": loader_id, "_childTemplateInfos": templates},
    ] + ([{"type": "LevelTutorialStarter", "id": ids(), "_level": ref(level_id), "_tutorialConfig": tutorial,
           "_completeEventKey": "GameDown"}] if tutorial else []) + ([{"type": "AlarmController", "id": alarm_id, "_enemyCharacterTemplate": "Characters/Enemy", "_spawnForce": 20}]
         if alarms else []), children, oid=root_id)
    write("Resources/Levels/%s.prefab.json" % name, {"root": root})
    # The autoplay path: the corridor's middle, through every door, into the finish and past it.
    if path is None:
        path = [(0, z + 1.5) for _, z in locks]
    points = [[0, 2]] + [list(p) for p in path] + [[0, length + 3]]
    write("Autoplay/%s.json" % name.lower(), {"waypoints": points, "arrive": 1.0})


# Locations: the tutorial, then three regular ones with their own sky, light and fog.
SKIES = {
    "Sky/Overcast": {"_SkyTint": color(0.55, 0.6, 0.68), "_GroundColor": color(0.3, 0.32, 0.35),
                     "_HorizonColor": color(0.7, 0.74, 0.8), "_Exposure": 1.0},
    "Sky/Night": {"_SkyTint": color(0.12, 0.1, 0.25), "_GroundColor": color(0.08, 0.07, 0.1),
                  "_HorizonColor": color(0.3, 0.22, 0.4), "_Exposure": 0.7},
    "Sky/Sunset": {"_SkyTint": color(0.35, 0.55, 0.9), "_GroundColor": color(0.4, 0.3, 0.25),
                   "_HorizonColor": color(1.0, 0.6, 0.35), "_Exposure": 1.2},
    "Sky/Studio": {"_SkyTint": color(0.6, 0.62, 0.66), "_GroundColor": color(0.4, 0.4, 0.42),
                   "_HorizonColor": color(0.75, 0.76, 0.78), "_Exposure": 1.0},
}

LOCATIONS = [
    ("Training", "training", True,
     {"mode": 3, "env": color(0.62, 0.62, 0.66), "fog": {"IsFog": False}, "sky": "Sky/Studio",
      "camera": color(0.12, 0.14, 0.18)},
     # The first lock a player meets is a tutorial door: its lock is explained before it is played.
     [("Training_Basics", dict(members=3, length=22, coins=[(0, 5), (0, 8), (0, 16)], locks=[("pins", 11)],
                               tutorial_door=True, tutorial=STEER_TUTORIAL))]),
    ("Docks", "docks", False,
     {"mode": 3, "env": color(0.5, 0.56, 0.64), "sky": "Sky/Overcast",
      "fog": {"IsFog": True, "Color": color(0.55, 0.62, 0.7), "Mode": 1, "Start": 25, "End": 70},
      "camera": color(0.45, 0.55, 0.68)},
     [("Docks_Arrival", dict(members=4, length=26, locks=[("pins", 12)], crates=[(-3, 6)], breakables=[(3, 18)],
                             neutrals=[(1.6, 5), (-1.6, 17)], coins=[(0, 8), (0, 21)])),
      ("Docks_Warehouse", dict(members=5, length=30, locks=[("electro", 14)], crates=[(3, 8)],
                               weapons=[(-3, 20)], cards=[("Red", 0, 6)], key_doors=[("Red", 10)],
                               mines=[(2.8, 19), (-2.8, 25)], coins=[(0, 18), (0, 22)], enemies=[(1.2, 23), (2.6, 26)],
                               bonus=True)),
      ("Docks_Pier", dict(members=5, length=40, locks=[("pins", 12), ("electro", 26)], crates=[(-3, 18), (3, 32)],
                          breakables=[(3, 8)], checkpoints=[20], saws=[(-2.6, 22, 2.4)],
                          spring_traps=[(0, 30, -3, 31.5)], coins=[(1.2, 21), (1.2, 23)],
                          path=[(0, 13.5), (1.2, 19), (1.2, 24), (0, 27.5)])),
      ]),
    ("Vault", "vault", False,
     {"mode": 3, "env": color(0.42, 0.4, 0.5), "sky": "Sky/Night",
      "fog": {"IsFog": True, "Color": color(0.2, 0.18, 0.28), "Mode": 2, "Density": 0.02},
      "camera": color(0.16, 0.14, 0.22)},
     [("Vault_Lobby", dict(members=4, length=30, locks=[("fingerprint", 14)], big=1, enemies=[(1.5, 21), (-1.5, 21)],
                           breakables=[(-3, 9)], cages=[(3.2, 6, 2)], coins=[(0, 18)])),
      ("Vault_Corridor", dict(members=5, length=40, locks=[("electro", 12), ("fingerprint", 26)],
                              cards=[("Blue", 0, 6)], key_doors=[("Blue", 9)], crates=[(3, 20)],
                              turrets=[("sweeping", -3.4, 18, 90), ("fixed", 3.4, 34, -90)],
                              alarms=[(31, [(-1.5, 35), (1.5, 35)])], coins=[(0, 16), (0, 29)])),
      ("Vault_Core", dict(members=6, length=52, locks=[("pins", 12), ("electro", 26), ("fingerprint", 40)], big=1,
                          breakables=[(-3, 18), (3, 34)], checkpoints=[20, 33], gates=[(0, 16, 22)],
                          mines=[(-2.8, 30), (2.8, 46)], saws=[(2.6, 37, 2.4)], coins=[(0, 24), (-1.2, 36)],
                          path=[(0, 13.5), (0, 27.5), (-1.2, 35), (-1.2, 38), (0, 41.5)]))]),
    ("Rooftops", "rooftops", False,
     {"mode": 1, "env": color(0.75, 0.8, 0.95), "equator": color(0.85, 0.7, 0.55), "ground": color(0.35, 0.3, 0.28),
      "sky": "Sky/Sunset", "fog": {"IsFog": True, "Color": color(0.95, 0.75, 0.6), "Mode": 3, "Density": 0.012},
      "camera": color(0.9, 0.65, 0.5)},
     # A laser gate across the ledge: a crowd that runs straight dies on it; its pad lies by the
     # wall beside the weapon, and the autoplay's path steps on it.
     [("Rooftops_Ledge", dict(members=6, length=30, enemies=[(1.2, 14), (-1.2, 14), (0, 22)], weapons=[(-3, 8)],
                              gates=[(-2.8, 9.5, 18)], coins=[(0, 10), (0, 24)],
                              path=[(-2.8, 9.5), (0, 13)])),
      ("Rooftops_Antenna", dict(members=5, length=34, locks=[("pins", 16)], weapons=[(3, 6)], crates=[(-3, 26)],
                                patrols=[("rewind", 3, 10, [(3, 9), (3, 13), (2.5, 14)]),
                                         ("loop", -3, 21, [(-3, 20), (-3, 23), (-2, 23)])],
                                turrets=[("spinning", 3.4, 28, -90)], coins=[(0, 20)])),
      ("Rooftops_Helipad", dict(members=4, length=36, locks=[("electro", 18)], big=2, cards=[("Green", 0, 8)],
                                key_doors=[("Green", 12)], turrets=[("sliding", -3.4, 26, 90)],
                                neutrals=[(1.6, 30)], coins=[(0, 22), (0, 32)])),
      ("Rooftops_Bonus", dict(members=8, length=28, breakables=[(3, 10), (-3, 16)], bonus=True,
                              coins=[(0, 6), (0, 8), (0, 12), (0, 14), (0, 18), (0, 20), (0, 24)])),
      ("Rooftops_Escape", dict(members=6, length=46, locks=[("fingerprint", 14), ("pins", 30)], enemies=[(1.5, 37), (-1.5, 37)],
                               big=1, checkpoints=[22],
                               patrols=[("facing", -3, 22, [(-2, 21), (-3, 25)]), ("none", 3, 25, [])],
                               mines=[(-2.8, 35)], alarms=[(40, [(-1.5, 43), (1.5, 43)])],
                               coins=[(0, 18), (0, 34)]))]),
]


def write_skies():
    for name, properties in SKIES.items():
        write("Resources/Materials/%s.material.json" % name, {"shader": "Skybox/Procedural", "properties": properties})


def write_catalogue():
    tutorial, regular = [], []
    guids = []
    number = 1
    for loc_name, analytics, is_tutorial, look, levels in LOCATIONS:
        infos = []
        for name, desc in levels:
            desc = dict(desc)
            bonus = desc.pop("bonus", False)
            level(name, **desc)
            guid = "%032x" % (0x400 + number - 1)
            guids.append(guid + "Assets/Resources/Levels/%s.prefab" % name)
            infos.append({"Number": number, "Name": name.lower(), "Type": "Bonus" if bonus else "Normal",
                          "LevelTemplateAsset": {"AssetGuid": guid}})
            number += 1
        info = {"LocationName": loc_name, "AnalyticsId": analytics, "AmbientMode": look["mode"],
                "EnvironmentColor": look["env"], "AmbientIntensity": 1, "FogConfiguration": look["fog"],
                "SkyboxMaterial": "Materials/" + look["sky"], "CameraColor": look["camera"], "LevelInfos": infos,
                "LocationSprite": "Sprites/Hud/Location" + loc_name}
        if "equator" in look:
            info["EquatorColor"] = look["equator"]
            info["GroundColor"] = look["ground"]
        (tutorial if is_tutorial else regular).append(info)
    write("Resources/Configs/Levels/Locations.asset.json",
          {"type": "CommonLocationsSettings", "name": "Locations", "_tutorialLocationInfos": tutorial,
           "_locationInfos": regular, "_useAnotherCounterForBonusLevel": False})
    # The GUID map: everything but the levels stays as it is, the levels are written anew.
    path = os.path.join(ROOT, "StreamingAssets", "guids")
    kept = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            kept = [line.rstrip("\n") for line in f if line.strip() and "/Resources/Levels/" not in line]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(kept + guids) + "\n")


def main():
    write_effects()
    write_materials()
    alert_sign()
    write_skies()
    write_controller()
    write_props()
    strip_fingerprint_animators()
    dress_locks()
    fingerprint_animators()
    write_characters()
    write_catalogue()


if __name__ == "__main__":
    main()
