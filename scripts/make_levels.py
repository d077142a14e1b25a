#!/usr/bin/env python3
"""Writes the sample content pack's materials, skies, props, levels, catalogue and autoplay paths.

The character templates come from make_characters.py, which this script runs first. Each level is a corridor along +z: the crowd starts at
the near end, meets lock doors and props on the way, and runs into the finish at the far end.
The autoplay path of a level follows the corridor's middle through every door to the finish.

Run from the repository root: python3 scripts/make_levels.py (writes under content/).
The output is deterministic: the same script writes the same files.
"""

import json
import math
import os

from pack_build import (FREEZE_UPRIGHT, LAYER_GROUND, RES, ROOT, Ids, color, max_id, mesh, obj, quat_x, quat_y, ref,
                        save_json, write)
from make_characters import lying_weapon, write_characters, write_controller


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
}


def write_materials():
    for name, c in MATERIALS.items():
        write("Resources/Materials/%s.material.json" % name,
              {"shader": "Standard", "color": c, "properties": {"_Glossiness": 0.2}})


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
    write("Resources/Props/CrateFragments.prefab.json", {"root": obj(ids, "CrateFragments", [], pieces)})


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
        root["children"].append({"id": new_id(), "name": "Board",
                                 "transform": {"localPosition": [0, 0, -0.6], "localScale": [7, 5, 0.2]},
                                 "components": [{"type": "MeshFilter", "id": new_id(), "sharedMesh": "Builtin/Cube"},
                                                {"type": "MeshRenderer", "id": new_id(),
                                                 "sharedMaterials": ["Materials/Lock/Board"]}]})
        save_json(path, data)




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


def level(name, members, length, locks=(), big=0, crates=(), breakables=(), enemies=(), weapons=(), cards=()):
    """A corridor level: members at the near end, lock doors at the given z, the finish at `length`.

    Beside the path stand crates and breakable crates, weapons lying about and enemies (each
    with its patrol); key cards lie on the path (x, z; cards as (colour, x, z)).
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
    children.append(lead)
    arrow = obj(ids, "Arrow", [], oid=arrow_id)
    zone = obj(ids, "Zone", [], [arrow], oid=zone_id)
    children.append(obj(ids, "Crowd", [{"type": "CrowdController", "id": crowdctl_id, "_level": ref(level_id),
                                        "_mainPoint": ref(mover_id), "_zone": ref(zone_id), "_arrow": ref(arrow_id),
                                        "_startDistanceToRecruite": 2.0, "_increasingRecruitRadius": 0.1,
                                        "_coefficientZoneCharacters": 0.5, "_changeOffsetDuration": 0.2,
                                        "_cameraOffsetPerOneCharacter": 0.15}],
                        [zone], oid=crowd_id))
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
    for kind, z in locks:
        children.append(lock_door(ids, kind, z, LOCK_SETTINGS[kind]))
    # Props along the walls.
    for x, z in crates:
        children.append(obj(ids, "Crate", mesh(ids, "Cube", "Materials/Level/Crate") +
                            [{"type": "BoxCollider", "id": ids(), "size": [1, 1, 1]}],
                            pos=(x, 0.5, z), scale=(1, 1, 1)))
    for x, z in breakables:
        children.append(obj(ids, "BreakableCrate", mesh(ids, "Cube", "Materials/Level/Crate") +
                            [{"type": "BoxCollider", "id": ids(), "size": [1, 1, 1]},
                             {"type": "BreakableObject", "id": ids(), "fragments": "Props/CrateFragments",
                              "durability": 3, "explosiveForce": 150}],
                            pos=(x, 0.5, z), scale=(1, 1, 1)))
    for x, z in enemies:
        templates.append({"type": "DefaultChildTemplateInfo", "Template": "Characters/Enemy",
                          "Parent": ref(chars_id), "Position": [x, 0, z], "Rotation": quat_y(180)})
    for x, z in weapons:
        children.append(lying_weapon(ids, x, z))
    for colour, x, z in cards:
        card_collider = ids()
        children.append(obj(ids, "KeyCard" + colour, [
            {"type": "PickUpKeyCardTrigger", "id": ids(), "_keyCardType": {"Red": 1, "Green": 2, "Blue": 3}[colour]},
            {"type": "BoxCollider", "id": card_collider, "isTrigger": True, "size": [1.5, 2, 1.5], "center": [0, 1, 0]},
        ], [obj(ids, "Card", mesh(ids, "Cube", "Materials/Level/Card" + colour), pos=(0, 0.8, 0),
                scale=(0.5, 0.05, 0.35))], pos=(x, 0, z)))
    # The finish: a volume across the corridor.
    finish_id, finishcol_id = ids(), ids()
    children.append(obj(ids, "Finish", [
        {"type": "FinishTrigger", "id": finish_id, "_triggerCollider": ref(finishcol_id)},
        {"type": "BoxCollider", "id": finishcol_id, "isTrigger": True, "size": [width, 2, 3], "center": [0, 1, 0]},
    ], [obj(ids, "FinishPad", mesh(ids, "Cube", "Materials/Level/Finish"), pos=(0, 0.01, 0), scale=(width, 0.02, 3))],
        pos=(0, 0, length)))
    root = obj(ids, name, [
        {"type": "LevelBase", "id": level_id, "_levelType": "Normal", "_levelDifficulty": "normal",
         "_levelGameMode": "classic", "_tutorialType": "None", "_cameraController": ref(camctl_id),
         "_spawnObjectsRoot": ref(chars_id), "_levelChildLoader": ref(loader_id),
         "_crowdController": ref(crowdctl_id), "_lockController": ref(lockctl_id),
         "_customCharacterTemplate": "Characters/Member", "_customBigCharacterTemplate": "Characters/BigMember"},
        {"type": "LockController", "id": lockctl_id, "_lockOpeningDelay": 1, "_templateSimpleLock": "Locks/SimpleLock",
         "_templateElectroLock": "Locks/ElectroLock", "_templateFingerPrintLock": "Locks/FingerprintLock"},
        {"type": "CommonLevelChildLoader", "id": loader_id, "_childTemplateInfos": templates},
    ], children, oid=root_id)
    write("Resources/Levels/%s.prefab.json" % name, {"root": root})
    # The autoplay path: the corridor's middle, through every door, into the finish and past it.
    points = [[0, 2]] + [[0, z + 1.5] for _, z in locks] + [[0, length + 3]]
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
     [("Training_Basics", dict(members=3, length=22))]),
    ("Docks", "docks", False,
     {"mode": 3, "env": color(0.5, 0.56, 0.64), "sky": "Sky/Overcast",
      "fog": {"IsFog": True, "Color": color(0.55, 0.62, 0.7), "Mode": 1, "Start": 25, "End": 70},
      "camera": color(0.45, 0.55, 0.68)},
     [("Docks_Arrival", dict(members=4, length=26, locks=[("pins", 12)], crates=[(-3, 6)], breakables=[(3, 18)])),
      ("Docks_Warehouse", dict(members=5, length=30, locks=[("electro", 14)], crates=[(3, 8)],
                               weapons=[(-3, 20)], cards=[("Red", 0, 6)], bonus=True)),
      ("Docks_Pier", dict(members=5, length=40, locks=[("pins", 12), ("electro", 26)], crates=[(-3, 18), (3, 32)],
                          breakables=[(3, 8)]))]),
    ("Vault", "vault", False,
     {"mode": 3, "env": color(0.42, 0.4, 0.5), "sky": "Sky/Night",
      "fog": {"IsFog": True, "Color": color(0.2, 0.18, 0.28), "Mode": 2, "Density": 0.02},
      "camera": color(0.16, 0.14, 0.22)},
     [("Vault_Lobby", dict(members=4, length=30, locks=[("fingerprint", 14)], big=1, enemies=[(3, 22)],
                           breakables=[(-3, 9)])),
      ("Vault_Corridor", dict(members=5, length=40, locks=[("electro", 12), ("fingerprint", 26)],
                              cards=[("Blue", 0, 6)], crates=[(3, 20)])),
      ("Vault_Core", dict(members=6, length=52, locks=[("pins", 12), ("electro", 26), ("fingerprint", 40)], big=1,
                          breakables=[(-3, 18), (3, 34)]))]),
    ("Rooftops", "rooftops", False,
     {"mode": 1, "env": color(0.75, 0.8, 0.95), "equator": color(0.85, 0.7, 0.55), "ground": color(0.35, 0.3, 0.28),
      "sky": "Sky/Sunset", "fog": {"IsFog": True, "Color": color(0.95, 0.75, 0.6), "Mode": 3, "Density": 0.012},
      "camera": color(0.9, 0.65, 0.5)},
     [("Rooftops_Ledge", dict(members=6, length=30, enemies=[(3, 14), (-3, 20)], weapons=[(-3, 8)])),
      ("Rooftops_Antenna", dict(members=5, length=34, locks=[("pins", 16)], weapons=[(3, 6)], crates=[(-3, 26)])),
      ("Rooftops_Helipad", dict(members=4, length=36, locks=[("electro", 18)], big=2, cards=[("Green", 0, 8)])),
      ("Rooftops_Bonus", dict(members=8, length=28, breakables=[(3, 10), (-3, 16)], bonus=True)),
      ("Rooftops_Escape", dict(members=6, length=46, locks=[("fingerprint", 14), ("pins", 30)], enemies=[(3, 38)],
                               big=1))]),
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
                "SkyboxMaterial": "Materials/" + look["sky"], "CameraColor": look["camera"], "LevelInfos": infos}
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
    write_materials()
    write_skies()
    write_controller()
    write_props()
    dress_locks()
    write_characters()
    write_catalogue()


if __name__ == "__main__":
    main()
