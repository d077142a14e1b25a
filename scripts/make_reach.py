#!/usr/bin/env python3
"""Puts parts of the game a player would otherwise never meet into the sample pack:

- fingerprint_animators(): the fingerprint lock's keys sink when pressed and come back (the up
  animation tells the keys through the event bus), a revealed hint slot pops, the code display
  shakes on a wrong code and the paper pulses once every print is found.
- menu_progress(patch): the menu's location strip (one marker per level of the current location,
  the location's picture at its left end and the next location's at its right), the level number
  and a badge that shows only on a bonus level.

fingerprint_animators() runs from make_levels.py (after the locks are dressed), menu_progress
from make_screens.py. Both drop what an earlier run added first, so the output is the same on
every run.
"""

import json
import math
import os

from pack_json import max_id, save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RES = os.path.join(ROOT, "Resources")
BUTTON_UP_EVENT = "Game/Animations/ButtonUpEvent"


def keys(path, prop, points):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in points]}


def hold(path, prop, value):
    return keys(path, prop, [(0, value), (1, value)])


def write_lock_animators():
    folder = os.path.join(RES, "Animators", "Locks")
    os.makedirs(folder, exist_ok=True)
    # A key: pressed it sinks into the board, released it comes back; the release's last moment
    # raises "ButtonUp", which the key's AnimationKeysEventHandler sends on the bus.
    save_json(os.path.join(folder, "KeyButton.controller.json"), {
        "parameters": [{"name": "Down", "type": "Trigger"}, {"name": "Up", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": True,
                                      "curves": [hold("Look", "localPosition.z", 0)]}, "transitions": []},
            {"name": "Pressed", "clip": {"name": "Pressed", "length": 0.08, "loop": False,
                                         "curves": [keys("Look", "localPosition.z", [(0, 0), (0.08, -0.12)])]},
             "transitions": [{"to": "Released", "conditions": [{"parameter": "Up", "mode": "If"}], "duration": 0}]},
            {"name": "Released", "clip": {"name": "Released", "length": 0.12, "loop": False,
                                          "events": [{"time": 0.11, "function": "OnEvent", "string": "ButtonUp"}],
                                          "curves": [keys("Look", "localPosition.z", [(0, -0.12), (0.12, 0)])]},
             "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0}]}],
        "anyState": [{"to": "Pressed", "conditions": [{"parameter": "Down", "mode": "If"}], "duration": 0,
                      "canTransitionToSelf": False}]})
    # A hint slot pops when its digit shows.
    one_trigger(folder, "HintSlot", "Change", ("Blank", [hold("", "localScale.%s" % a, 1) for a in "xy"]),
                ("Changed", 0.3, False, [keys("", "localScale.%s" % a, [(0, 1.6), (0.15, 0.9), (0.3, 1)]) for a in "xy"]),
                back=False)
    # The code display shakes sideways on a wrong code.
    shake = [(i * 0.05, (18 if i % 2 else -18) * (1 - i / 8.0)) for i in range(9)]
    one_trigger(folder, "CodeDisplay", "Shake", ("Still", [hold("", "localPosition.x", 0)]),
                ("Shaking", 0.4, False, [keys("", "localPosition.x", shake)]), back=True)
    # The paper pulses, once every print is found, until the lock ends.
    pulse = [(t / 8.0, 1 + 0.06 * math.sin(t / 8.0 * 2 * math.pi)) for t in range(9)]
    one_trigger(folder, "Paper", "CompleteIdle", ("Waiting", [hold("", "localScale.%s" % a, 1) for a in "xy"]),
                ("CompleteIdle", 1, True, [keys("", "localScale.%s" % a, pulse) for a in "xy"]), back=False)


def one_trigger(folder, name, trigger, rest, played, back):
    """A controller of two states: `rest` (name, curves) until `trigger` fires, then `played`
    (name, length, loop, curves), which goes back to rest at its end when `back` is set."""
    rest_name, rest_curves = rest
    played_name, length, loop, curves = played
    save_json(os.path.join(folder, name + ".controller.json"), {
        "parameters": [{"name": trigger, "type": "Trigger"}],
        "defaultState": rest_name,
        "states": [
            {"name": rest_name, "clip": {"name": rest_name, "length": 1, "loop": True, "curves": rest_curves},
             "transitions": []},
            {"name": played_name, "clip": {"name": played_name, "length": length, "loop": loop, "curves": curves},
             "transitions": [{"to": rest_name, "hasExitTime": True, "exitTime": 1.0, "duration": 0}] if back else []}],
        "anyState": [{"to": played_name, "conditions": [{"parameter": trigger, "mode": "If"}], "duration": 0,
                      "canTransitionToSelf": loop is False}]})


ADDED_TYPES = {"Animator", "AnimationKeysEventHandler"}


def strip_added(o):
    o["components"] = [c for c in o.get("components", []) if c["type"] not in ADDED_TYPES]
    for ch in o.get("children", []):
        strip_added(ch)


def find(root, name):
    for ch in root.get("children", []):
        if ch["name"] == name:
            return ch
    raise SystemExit("%s has no child %s" % (root["name"], name))


def strip_fingerprint_animators():
    """Drops what fingerprint_animators() added, before the locks are dressed again (their ids
    follow the highest one in the file)."""
    for name in ("FingerprintLock", "Hint"):
        path = os.path.join(RES, "Locks", name + ".prefab.json")
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        strip_added(data["root"])
        save_json(path, data)


def fingerprint_animators():
    write_lock_animators()
    path = os.path.join(RES, "Locks", "FingerprintLock.prefab.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    root = data["root"]
    strip_added(root)
    next_id = [max_id(root)]

    def new_id():
        next_id[0] += 1
        return next_id[0]

    def animate(o, controller):
        animator = {"type": "Animator", "id": new_id(), "runtimeAnimatorController": "Animators/Locks/" + controller}
        o["components"].append(animator)
        return animator["id"]

    for ch in root["children"]:
        for c in ch["components"]:
            if c["type"] in ("FingerPrintButton", "ClickableGameButton"):
                c["_animator"] = {"ref": animate(ch, "KeyButton")}
                ch["components"].append({"type": "AnimationKeysEventHandler", "id": new_id(),
                                         "_infos": [{"Key": "ButtonUp", "EventKey": BUTTON_UP_EVENT}]})
                break
    lock = root["components"][0]
    assert lock["type"] == "FingerPrintLockController"
    lock["_enteredCodeAnimator"] = {"ref": animate(find(root, "Code"), "CodeDisplay")}
    lock["_paperAnimator"] = {"ref": animate(find(root, "Paper"), "Paper")}
    save_json(path, data)

    path = os.path.join(RES, "Locks", "Hint.prefab.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    root = data["root"]
    strip_added(root)
    next_id[0] = max_id(root)
    hint = [c for c in root["components"] if c["type"] == "FingerPrintHintElement"][0]
    hint["_animator"] = {"ref": animate(root, "HintSlot")}
    save_json(path, data)


# --- the menu's location strip ----------------------------------------------------------------------

# Each location's picture: a disc of its colour with a ring.
LOCATION_COLOURS = {"Training": (150, 150, 160), "Docks": (70, 130, 190), "Vault": (120, 80, 170),
                    "Rooftops": (235, 140, 80)}
MENU_ADDED = {"LocationProgress", "MenuLevelNumber", "BonusBadge"}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
PANEL = {"r": 0.05, "g": 0.07, "b": 0.12, "a": 0.35}


def disc(colour, size):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.8:
            return (255, 255, 255, 255)
        return colour + (255,)
    return pixel


def write_location_sprites():
    import make_screens  # it runs this script: imported once both are loaded
    os.makedirs(make_screens.SPRITES, exist_ok=True)
    os.makedirs(make_screens.TEXTURES, exist_ok=True)
    for name, colour in LOCATION_COLOURS.items():
        make_screens.write_png(os.path.join(make_screens.TEXTURES, "Location%s.png" % name), 96, 96, disc(colour, 96))
        make_screens.sprite_file("Location" + name, 96, 96)
    make_screens.write_png(os.path.join(make_screens.TEXTURES, "Marker.png"), 48, 48, disc((255, 255, 255), 48))
    make_screens.sprite_file("Marker", 48, 48)


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0), rect_id=None):
    import make_screens  # it runs this script: imported once both are loaded
    return make_screens.rect(anchor_min, anchor_max, size, pos, rect_id)


# A marker's kinds of progress.
CURRENT, COMPLETED, DISABLED = 0, 1, 2


def write_strip_parts():
    """The marker and the location picture the strip instantiates."""
    import make_screens  # it runs this script: imported once both are loaded
    folder = os.path.join(RES, "Screens", "Parts")
    os.makedirs(folder, exist_ok=True)
    # The current marker pulses.
    pulse = [(t / 8.0, 1 + 0.2 * math.sin(t / 8.0 * 2 * math.pi)) for t in range(9)]
    save_json(os.path.join(make_screens.ANIMATORS, "MarkerPulse.controller.json"), {
        "parameters": [], "defaultState": "Pulse",
        "states": [{"name": "Pulse", "clip": {"name": "Pulse", "length": 1, "loop": True,
                                              "curves": [keys("", "localScale.%s" % a, pulse) for a in "xy"]},
                    "transitions": []}]})
    ids = make_screens.Ids(0)
    root_id, main_object, main_image, main_animator, check_object, marker = ids(), ids(), ids(), ids(), ids(), ids()
    level_root, level_image = ids(), ids()
    progress = [
        {"ProgressType": COMPLETED, "ImageColor": {"r": 0.3, "g": 0.85, "b": 0.45, "a": 1},
         "EnabledObjects": [{"ref": check_object}], "AdditionalHeight": 40, "AncoredHeightOffset": 0},
        {"ProgressType": CURRENT, "ImageColor": {"r": 1, "g": 0.85, "b": 0.2, "a": 1},
         "EnabledObjects": [], "AdditionalHeight": 52, "AncoredHeightOffset": 4},
        {"ProgressType": DISABLED, "ImageColor": {"r": 0.45, "g": 0.47, "b": 0.52, "a": 1},
         "EnabledObjects": [], "AdditionalHeight": 32, "AncoredHeightOffset": 0}]
    save_json(os.path.join(folder, "LevelMarker.prefab.json"), {"root": {
        "id": root_id, "name": "LevelMarker", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (64, 64)),
        "components": [{"type": "CommonLocationProgressUiElement", "id": marker, "_rootObject": {"ref": root_id},
                        "_elementLevelInfos": [{"LevelType": "Bonus", "LevelImageSprite": "Sprites/Hud/StarFull",
                                                "AdditionalHeight": 8}],
                        "_elementProgressInfos": progress, "_levelImageRoot": {"ref": level_root},
                        "_levelImage": {"ref": level_image}, "_mainImage": {"ref": main_image},
                        "_mainImageAnimator": {"ref": main_animator}}],
        "children": [
            {"id": main_object, "name": "Main", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (44, 44)),
             "components": [{"type": "Image", "id": main_image, "sprite": "Sprites/Hud/Marker", "raycastTarget": False},
                            {"type": "Animator", "id": main_animator,
                             "runtimeAnimatorController": "Animators/Hud/MarkerPulse"}]},
            {"id": check_object, "name": "Done", "layer": "UI", "active": False,
             "transform": rect((0.5, 0.5), (0.5, 0.5), (18, 18)),
             "components": [{"type": "Image", "id": ids(), "sprite": "Sprites/Hud/Marker", "color": WHITE,
                             "raycastTarget": False}]},
            {"id": level_root, "name": "LevelPicture", "layer": "UI", "active": False,
             "transform": rect((0.5, 1), (0.5, 1), (36, 36), (0, 14)),
             "components": [{"type": "Image", "id": level_image, "raycastTarget": False}]}]}})
    ids = make_screens.Ids(0)
    root_id, side, image_object, image = ids(), ids(), ids(), ids()
    save_json(os.path.join(folder, "LocationPicture.prefab.json"), {"root": {
        "id": root_id, "name": "LocationPicture", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (110, 110)),
        "components": [{"type": "CommonLocationImageUiElement", "id": side, "_rect": {"ref": root_id},
                        "_locationImage": {"ref": image}}],
        "children": [{"id": image_object, "name": "Picture", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                      "components": [{"type": "Image", "id": image, "raycastTarget": False}]}]}})


def menu(data, root, ids):
    """The strip in the band above the title (x 0.05 to 0.75, y 0.78 to 0.86), the level number
    over it and, right of the number, the badge of a bonus level."""
    import make_screens  # it runs this script: imported once both are loaded
    root["children"] = [ch for ch in root.get("children", []) if ch.get("name") not in MENU_ADDED]
    strip_rect, background_rect, markers_rect = ids(), ids(), ids()
    strip = {"id": ids(), "name": "LocationProgress", "layer": "UI",
             "transform": rect((0.05, 0.78), (0.75, 0.835), rect_id=strip_rect),
             "components": [{"type": "CommonLocationProgressUiController", "id": ids(),
                             "_currentLocationImageTemplate": "Screens/Parts/LocationPicture",
                             "_nextLocationImageTemplate": "Screens/Parts/LocationPicture",
                             "_progressUiElementTemplate": "Screens/Parts/LevelMarker",
                             "_progressElementsRoot": {"ref": markers_rect}, "_background": {"ref": background_rect},
                             "_maxNormalELementsCount": 5, "_downScalePerElement": 0.08,
                             "_fitterAddPerElement": 0, "_additionalWidthBackground": 40}],
             "children": [
                 {"id": ids(), "name": "Background", "layer": "UI",
                  "transform": rect((0.5, 0.5), (0.5, 0.5), (600, 60), rect_id=background_rect),
                  "components": [{"type": "Image", "id": ids(), "color": PANEL, "raycastTarget": False}]},
                 {"id": ids(), "name": "Markers", "layer": "UI", "transform": rect((0, 0), (1, 1), rect_id=markers_rect),
                  "components": [{"type": "HorizontalLayoutGroup", "id": ids(), "spacing": 18, "childAlignment": 4,
                                  "childControlWidth": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childForceExpandHeight": False}]}]}
    level_text, level_universal = ids(), ids()
    number = {"id": ids(), "name": "MenuLevelNumber", "layer": "UI",
              "transform": rect((0.05, 0.835), (0.69, 0.86)),
              "components": [{"type": "Text", "id": level_text, "text": make_screens.TERMS["Level/Number"],
                              "font": make_screens.FONT, "fontSize": 40, "alignment": 4, "raycastTarget": False,
                              "color": make_screens.DARK},
                             {"type": "TextUniversal", "id": level_universal, "_text": {"ref": level_text},
                              "_defaultText": "Level/Number"},
                             {"type": "LevelIndexUiElement", "id": ids(), "_levelText": {"ref": level_universal},
                              "_shouldUseCustomFormat": True, "_customFormat": "Level/Number"}]}
    badge_object, badge_switch = ids(), ids()
    badge = {"id": badge_object, "name": "BonusBadge", "layer": "UI", "active": False,
             "transform": rect((0.69, 0.835), (0.75, 0.86)),
             "components": [{"type": "Image", "id": ids(), "sprite": "Sprites/Hud/StarFull", "raycastTarget": False}]}
    # The switch sits on the strip (a hidden badge would never run its own screen hooks).
    strip["components"] += [
        {"type": "SwitchableUiGoElement", "id": badge_switch,
         "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": badge_object}]}},
        {"type": "CommonLevelInfoUiController", "id": ids(),
         "_infos": [{"type": "LevelTypeUiInfo", "LevelType": "Bonus", "IsInvert": False,
                     "SwitchableUiElement": {"ref": badge_switch}}]}]
    root["children"] += [strip, number, badge]


def menu_progress(patch):
    write_location_sprites()
    write_strip_parts()
    patch("MenuScreen", menu, replaces_added=False)



# --- the lock tutorials' pictures ------------------------------------------------------------------

def circling(x, y, size=256):
    """The pin lock: a ring with a trail of dots circling it (turn the pick round)."""
    cx = cy = size / 2
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    if 0.62 * cx < d < 0.7 * cx:
        return (255, 255, 255, 255)
    for i in range(8):
        a = i / 8.0 * 1.5 * math.pi - math.pi / 2
        px, py = cx + math.cos(a) * 0.85 * cx, cy + math.sin(a) * 0.85 * cy
        if math.hypot(x + 0.5 - px, y + 0.5 - py) < 6 + i:
            return (255, 210, 60, 80 + 22 * i)
    if d < 0.12 * cx:
        return (255, 210, 60, 255)
    return (0, 0, 0, 0)


def wiring(x, y, size=256):
    """The electro lock: plugs on the left joined to sockets of their colour on the right."""
    colours = [(255, 210, 60), (80, 200, 255)]
    for row, colour in enumerate(colours):
        yy = size * (0.33 + 0.34 * row)
        for xx in (size * 0.2, size * 0.8):
            if math.hypot(x + 0.5 - xx, y + 0.5 - yy) < size * 0.09:
                return colour + (255,)
        if size * 0.2 < x < size * 0.8 and abs(y + 0.5 - yy) < 4:
            return colour + (200,)
    return (0, 0, 0, 0)


def keypad(x, y, size=256):
    """The fingerprint lock: a keypad of nine keys, three of them printed."""
    cell = size / 3
    cx, cy = int(x // cell), int(y // cell)
    inner = cell * 0.12 < x - cx * cell < cell * 0.88 and cell * 0.12 < y - cy * cell < cell * 0.88
    if not inner:
        return (0, 0, 0, 0)
    printed = (cx, cy) in ((0, 0), (2, 1), (1, 2))
    return (80, 200, 255, 255) if printed else (230, 232, 240, 255)


TUTORIAL_PICTURES = {"SimpleArt": ("TutorialPins", circling), "ElectroArt": ("TutorialElectro", wiring),
                     "FingerprintArt": ("TutorialFingerprint", keypad)}


def tutorial_pictures(data, root, ids):
    """A picture in each lock's tutorial art. The ids are fixed (900 on) so that the labels the
    screen script adds after the highest id keep theirs from run to run."""
    import make_screens  # it runs this script: imported once both are loaded
    next_id = 900
    for art in root["children"]:
        if art["name"] not in TUTORIAL_PICTURES:
            continue
        name, pixel = TUTORIAL_PICTURES[art["name"]]
        make_screens.write_png(os.path.join(make_screens.TEXTURES, name + ".png"), 256, 256, pixel)
        make_screens.sprite_file(name, 256, 256)
        art["children"] = [ch for ch in art.get("children", []) if ch.get("name") != "Picture"]
        art["children"].append({"id": next_id, "name": "Picture", "layer": "UI",
                                "transform": rect((0.5, 0.5), (0.5, 0.5), (560, 560), (0, 160)),
                                "components": [{"type": "Image", "id": next_id + 1, "sprite": "Sprites/Hud/" + name,
                                                "raycastTarget": False}]})
        next_id += 2


def lock_tutorials(patch):
    patch("TutorialScreen", tutorial_pictures, replaces_added=False)


# --- the steering tutorial of the training level: the tutorial manager's mask popup ------------------

STEER_TUTORIAL = "Configs/Tutorials/Steer"
# CommonTutorialApplyInfo flags and CommonTutorialPositionType values.
APPLY_POSITION, APPLY_ANCHOR_MIN, APPLY_ANCHOR_MAX, APPLY_HAS_MASK = 1, 4, 8, 64
POSITION_ANCHORED = 2


def steering_hand(x, y, size=192):
    """A fingertip with arrows to either side: drag sideways."""
    cx, cy = size / 2, size / 2
    if math.hypot(x + 0.5 - cx, y + 0.5 - cy) < size * 0.16:
        return (255, 255, 255, 255)
    for side in (-1, 1):
        tip = cx + side * size * 0.46
        base = cx + side * size * 0.3
        if min(base, tip) <= x + 0.5 <= max(base, tip):
            half = size * 0.12 * abs(x + 0.5 - tip) / abs(base - tip)
            if abs(y + 0.5 - cy) < half:
                return (255, 210, 60, 255)
    return (0, 0, 0, 0)


def mask_tutorial():
    """The mask popup (a dim over the game with a bright opening where the element stands; it
    takes no touch, so the drag it asks for reaches the game), the hand element and the
    tutorial asset the training level asks for."""
    import make_screens  # it runs this script: imported once both are loaded
    make_screens.write_png(os.path.join(make_screens.TEXTURES, "TutorialHand.png"), 192, 192, steering_hand)
    make_screens.sprite_file("TutorialHand", 192, 192)
    sway = [(t / 8.0, 90 * math.sin(t / 8.0 * 2 * math.pi)) for t in range(9)]
    save_json(os.path.join(make_screens.ANIMATORS, "TutorialHand.controller.json"), {
        "parameters": [], "defaultState": "Sway",
        "states": [{"name": "Sway", "clip": {"name": "Sway", "length": 1.6, "loop": True,
                                             "curves": [keys("Hand", "localPosition.x", [(t * 1.6, v) for t, v in sway])]},
                    "transitions": []}]})
    save_json(os.path.join(RES, "Screens", "Parts", "TutorialHand.prefab.json"), {"root": {
        "id": 1, "name": "TutorialHand", "layer": "UI", "transform": rect((0.5, 0), (0.5, 0), (400, 220), (0, 420), rect_id=6),
        "components": [{"type": "CommonTutorialUiElement", "id": 2, "_rect": {"ref": 6}},
                       {"type": "Animator", "id": 3, "runtimeAnimatorController": "Animators/Hud/TutorialHand"}],
        "children": [{"id": 4, "name": "Hand", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (192, 192)),
                      "components": [{"type": "Image", "id": 5, "sprite": "Sprites/Hud/TutorialHand",
                                      "raycastTarget": False}]}]}})
    save_json(os.path.join(RES, "Screens", "CommonTutorialMaskPopup.prefab.json"), {"root": {
        "id": 1, "name": "CommonTutorialMaskPopup", "layer": "UI", "transform": rect((0, 0), (1, 1)),
        "components": [
            {"type": "Canvas", "id": 2, "overrideSorting": True, "sortingOrder": 30},
            {"type": "GraphicRaycaster", "id": 3},
            {"type": "CanvasGroup", "id": 5, "blocksRaycasts": False},
            {"type": "CommonTutorialMaskPopup", "id": 4, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3},
             "_canvas": {"ref": 2}, "_root": {"ref": 31}, "_maskImage": {"ref": 21}, "_maskSwitcher": {"ref": 6},
             "_hasMaskDefaultUiInfo": True, "_siblingTypeDefaultUiInfo": 1},
            {"type": "SwitchableUiGoElement", "id": 6, "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": 20}]}}],
        "children": [
            {"id": 10, "name": "Dim", "layer": "UI", "transform": rect((0, 0), (1, 1)),
             "components": [{"type": "Image", "id": 11, "color": {"r": 0, "g": 0, "b": 0, "a": 0.35},
                             "raycastTarget": False}]},
            {"id": 20, "name": "Mask", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (460, 460)),
             "components": [{"type": "Image", "id": 21, "sprite": "Sprites/Hud/Marker",
                             "color": {"r": 1, "g": 1, "b": 1, "a": 0.25}, "raycastTarget": False}]},
            {"id": 30, "name": "Root", "layer": "UI", "transform": rect((0, 0), (1, 1), rect_id=31), "components": []}]}})
    folder = os.path.join(RES, "Configs", "Tutorials")
    os.makedirs(folder, exist_ok=True)
    save_json(os.path.join(folder, "Steer.asset.json"), {
        "type": "CommonTutorialConfig", "name": "Steer", "Key": "steer", "AnalyticsKey": "steer",
        "ShouldAwaitPopupsClose": True, "Type": 0, "Template": "Screens/Parts/TutorialHand",
        "UiInfos": [{"ApplyInfo": APPLY_POSITION | APPLY_ANCHOR_MIN | APPLY_ANCHOR_MAX | APPLY_HAS_MASK,
                     "PositionType": POSITION_ANCHORED, "Position": [0, 420, 0], "AnchorMin": [0.5, 0],
                     "AnchorMax": [0.5, 0], "HasMask": True}]})
