#!/usr/bin/env python3
"""The steering pad of the game screen and the enemies' alert sign.

- game_joystick(patch): a floating pad on the game screen. It listens to the same touch area as
  the crowd's steering (keys "GameDown" / "GameUp"), jumps to where the finger lands, its stick
  follows the drag and it hides when the finger lifts. A list of conditions shows it only while
  a level runs in the Game state and once the steering tutorial is done, so in the training
  level the tutorial's hand teaches first.
- alert_sign(): the picture of the mark an enemy shows while it attacks ("!" on red), drawn as a
  flat sign that turns to the camera.

game_joystick runs from make_screens.py, alert_sign from make_levels.py (before the character
templates are written). Both drop what an earlier run added, so every run writes the same files.
"""

import math
import os

from pack_json import save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RES = os.path.join(ROOT, "Resources")
STEER_TUTORIAL = "Configs/Tutorials/Steer"
GAME_STATE_GAME = 2
ALERT_MATERIAL = "Materials/Vision/AlertSign"
HUD_ADDED = {"Joystick"}
PAD_SIZE = 260
STICK_SIZE = 110


def ring(size, width):
    """A see-through disc with a light rim."""
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        if d > 1:
            return (0, 0, 0, 0)
        if d > 1 - width:
            return (255, 255, 255, 200)
        return (255, 255, 255, 50)
    return pixel


def knob(size):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        if d > 1:
            return (0, 0, 0, 0)
        shade = int(255 - 40 * d)
        return (shade, shade, shade, 235)
    return pixel


def write_joystick_sprites():
    import make_screens  # it runs this script: imported once both are loaded
    os.makedirs(make_screens.SPRITES, exist_ok=True)
    os.makedirs(make_screens.TEXTURES, exist_ok=True)
    make_screens.write_png(os.path.join(make_screens.TEXTURES, "JoystickPad.png"), 128, 128, ring(128, 0.08))
    make_screens.sprite_file("JoystickPad", 128, 128)
    make_screens.write_png(os.path.join(make_screens.TEXTURES, "JoystickStick.png"), 64, 64, knob(64))
    make_screens.sprite_file("JoystickStick", 64, 64)


def joystick(data, root, ids):
    import make_screens  # it runs this script: imported once both are loaded
    rect = make_screens.rect
    root["children"] = [ch for ch in root.get("children", []) if ch.get("name") not in HUD_ADDED]
    reader, controller, shown, visible = ids(), ids(), ids(), ids()
    element, pad_rect, pad_object, visual_object, visual_image = ids(), ids(), ids(), ids(), ids()
    stick_rect = ids()
    stick = {"id": ids(), "name": "Stick", "layer": "UI",
             "transform": rect((0.5, 0.5), (0.5, 0.5), (STICK_SIZE, STICK_SIZE), (0, 0), stick_rect),
             "components": [{"type": "Image", "id": ids(), "sprite": "Sprites/Hud/JoystickStick",
                             "raycastTarget": False}]}
    visual = {"id": visual_object, "name": "Visual", "layer": "UI", "active": False,
              "transform": rect((0, 0), (1, 1)),
              "components": [{"type": "Image", "id": visual_image, "sprite": "Sprites/Hud/JoystickPad",
                              "raycastTarget": False}],
              "children": [stick]}
    pad = {"id": pad_object, "name": "Pad", "layer": "UI", "active": False,
           "transform": rect((0.5, 0.3), (0.5, 0.3), (PAD_SIZE, PAD_SIZE), (0, 0), pad_rect),
           "components": [{"type": "SwitchableUiGoElement", "id": visible,
                           "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": visual_object}]}},
                          {"type": "CommonInputUiElementDrag", "id": element, "_switcher": {"ref": visible},
                           "_rectTransform": {"ref": pad_rect}, "_stick": {"ref": stick_rect},
                           "_backgroundImage": {"ref": visual_image}}],
           "children": [visual]}
    root["children"].append({
        "id": ids(), "name": "Joystick", "layer": "UI", "transform": rect((0, 0), (1, 1)),
        "components": [
            # A reader of its own on the steering's keys: one touch area feeds both.
            {"type": "CommonInputReader", "id": reader, "_downEventKey": "GameDown", "_upEventKey": "GameUp",
             "_updateType": 0},
            {"type": "CommonInputUiControllerFloating", "id": controller, "_inputUiElement": {"ref": element},
             "_inputReader": {"ref": reader}, "_shouldHide": True},
            {"type": "SwitchableUiGoElement", "id": shown,
             "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": pad_object}]}},
            {"type": "CommonConditionUiComponent", "id": ids(), "_switcher": {"ref": shown},
             "_conditions": [{"type": "LevelStartedCondition"},
                             {"type": "GameStateCondition", "_states": [GAME_STATE_GAME]},
                             {"type": "CompleteTutorialCondition", "_config": STEER_TUTORIAL}]}],
        "children": [pad]})


def game_joystick(patch):
    write_joystick_sprites()
    patch("GameScreen", joystick, replaces_added=False)


def alert_pixel(size):
    """A white "!" on a red rounded square."""
    def pixel(x, y):
        px, py = (x + 0.5) / size, (y + 0.5) / size
        cx, cy = min(max(px, 0.18), 0.82), min(max(py, 0.18), 0.82)
        if (px - cx) ** 2 + (py - cy) ** 2 > 0.16 ** 2:
            return (0, 0, 0, 0)
        bar = abs(px - 0.5) < 0.08 and 0.16 < py < 0.62
        dot = (px - 0.5) ** 2 + (py - 0.78) ** 2 < 0.085 ** 2
        return (255, 255, 255, 255) if bar or dot else (235, 50, 40, 255)
    return pixel


def alert_sign():
    """The sign's texture and material."""
    import make_screens  # a lazy import: make_screens runs the level script too
    from pack_build import write
    folder = os.path.join(RES, "Textures", "Level")
    os.makedirs(folder, exist_ok=True)
    make_screens.write_png(os.path.join(folder, "AlertSign.png"), 64, 64, alert_pixel(64))
    write("Resources/" + ALERT_MATERIAL + ".material.json",
          {"shader": "Unlit/Transparent", "color": {"r": 1, "g": 1, "b": 1, "a": 1},
           "mainTexture": "Textures/Level/AlertSign"})
