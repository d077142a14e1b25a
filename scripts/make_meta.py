#!/usr/bin/env python3
"""The meta features of the content pack: player characteristics, the fever gauge, experience
and the wheel of fortune, each where a player meets it.

- The menu gets two buttons: one opens the characteristics popup (a stat view per
  characteristic and a piece of gear to preview and put on), the other the wheel popup (a
  wheel of coin prizes, spun by a button; the coins land in the main currency).
- The game screen's HUD gets the fever gauge, filled by each member the crowd recruits; when
  full, a button starts the fever and its countdown shows.
- The win screen gets the experience bar: each finished level is worth the same experience.

Writes the popups, their parts, the configuration assets, the sprites and every term in the
English, German and Hebrew tables. Laid out for a 1080x1920 portrait screen by anchors. Run
through scripts/make_screens.py; running it again writes the same files.
"""

import json
import math
import os

from make_settings import rect
from pack_json import save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")
SCREENS = os.path.join(ROOT, "Screens")
CONFIGS = os.path.join(ROOT, "Configs", "Meta")
SPRITES = os.path.join(ROOT, "Sprites", "Meta")
TEXTURES = os.path.join(ROOT, "Textures", "Meta")
FONT = "Fonts/DejaVuSans-Bold"
DARK = {"r": 0.1, "g": 0.12, "b": 0.2, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
PANEL = {"r": 0.93, "g": 0.94, "b": 0.97, "a": 1}
HUD_PANEL = {"r": 0.05, "g": 0.07, "b": 0.12, "a": 0.55}
TRACK = {"r": 0.25, "g": 0.27, "b": 0.34, "a": 1}
GREEN = {"r": 0.16, "g": 0.7, "b": 0.36, "a": 1}
RED = {"r": 0.86, "g": 0.25, "b": 0.25, "a": 1}
BLUE = {"r": 0.25, "g": 0.55, "b": 0.95, "a": 1}
ORANGE = {"r": 0.96, "g": 0.55, "b": 0.12, "a": 1}
GOLD = {"r": 0.98, "g": 0.78, "b": 0.2, "a": 1}

# The words these features show, per table and term.
TERMS = {
    "English": {"Meta/StatsButton": "Player stats", "Meta/WheelButton": "Lucky wheel",
                "Stats/Title": "Player stats", "Stats/Speed": "Speed", "Stats/Damage": "Damage",
                "Stats/Health": "Health", "Stats/TryGear": "Try the gear", "Stats/StopTrying": "Stop trying",
                "Stats/PutOn": "Put it on", "Stats/TakeOff": "Take it off", "Stats/Close": "Close",
                "Wheel/Title": "Lucky wheel", "Wheel/Spin": "Spin", "Wheel/Won": "You won {0} coins",
                "Wheel/Close": "Close", "Fever/Label": "Fever", "Fever/Activate": "Start fever!",
                "Fever/Empty": "No fevers left", "Experience/Level": "Level {0}",
                "Experience/MaxLevel": "Top level", "Experience/Points": "{0}/{1}"},
    "German": {"Meta/StatsButton": "Spielerwerte", "Meta/WheelButton": "Glücksrad",
               "Stats/Title": "Spielerwerte", "Stats/Speed": "Tempo", "Stats/Damage": "Schaden",
               "Stats/Health": "Leben", "Stats/TryGear": "Ausrüstung testen", "Stats/StopTrying": "Test beenden",
               "Stats/PutOn": "Anlegen", "Stats/TakeOff": "Ablegen", "Stats/Close": "Schließen",
               "Wheel/Title": "Glücksrad", "Wheel/Spin": "Drehen", "Wheel/Won": "{0} Münzen gewonnen",
               "Wheel/Close": "Schließen", "Fever/Label": "Fieber", "Fever/Activate": "Fieber starten!",
               "Fever/Empty": "Kein Fieber mehr", "Experience/Level": "Stufe {0}",
               "Experience/MaxLevel": "Höchste Stufe", "Experience/Points": "{0}/{1}"},
    "Hebrew": {"Meta/StatsButton": "נתוני שחקן", "Meta/WheelButton": "גלגל המזל",
               "Stats/Title": "נתוני שחקן", "Stats/Speed": "מהירות", "Stats/Damage": "נזק",
               "Stats/Health": "בריאות", "Stats/TryGear": "נסו את הציוד", "Stats/StopTrying": "הפסיקו לנסות",
               "Stats/PutOn": "לבשו", "Stats/TakeOff": "הסירו", "Stats/Close": "סגירה",
               "Wheel/Title": "גלגל המזל", "Wheel/Spin": "סובבו", "Wheel/Won": "זכיתם ב-{0} מטבעות",
               "Wheel/Close": "סגירה", "Fever/Label": "קדחת", "Fever/Activate": "הפעילו קדחת!",
               "Fever/Empty": "לא נשארה קדחת", "Experience/Level": "שלב {0}",
               "Experience/MaxLevel": "השלב העליון", "Experience/Points": "{0}/{1}"},
}

# Children this script adds to the pack's own screens; replaced on every run.
MENU_ADDED = {"StatsButton", "WheelButton"}
HUD_ADDED = {"Fever"}
WIN_ADDED = {"Experience"}
# What make_screens drops before it adds its own children (so ids do not drift from run to run).
ADDED = MENU_ADDED | WIN_ADDED


def Ids(start):
    """Fresh local ids above start (make_screens' counter)."""
    from make_screens import Ids as counter
    return counter(start)


def plain_text(ids, name, value, transform, size, colour=WHITE, text_id=None):
    """A text with no word in it (numbers, signs), shown as it stands."""
    return {"id": ids(), "name": name, "layer": "UI", "transform": transform,
            "components": [{"type": "Text", "id": text_id or ids(), "text": value, "font": FONT, "fontSize": size,
                            "alignment": 4, "raycastTarget": False, "color": colour}]}


def text(ids, name, term, transform, size, colour=DARK, text_id=None, universal_id=None):
    """A text shown through the localisation: the term's translation in the current language."""
    made = plain_text(ids, name, TERMS["English"].get(term, term), transform, size, colour, text_id)
    made["components"].append({"type": "TextUniversal", "id": universal_id or ids(),
                               "_text": {"ref": made["components"][0]["id"]}, "_defaultText": term})
    return made


def button(ids, name, term, transform, colour, size=44, label_colour=WHITE):
    """A button with a label; gives (button id, label universal id, object)."""
    image_id, button_id, universal_id = ids(), ids(), ids()
    label = text(ids, "Label", term, rect((0, 0), (1, 1), (-24, 0)), size, label_colour, universal_id=universal_id)
    return button_id, universal_id, {
        "id": ids(), "name": name, "layer": "UI", "transform": transform,
        "components": [{"type": "Image", "id": image_id, "color": colour},
                       {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}}],
        "children": [label]}


def filled(ids, name, colour, image_id=None, fill=1):
    """A bar filled from the left over the whole of its parent."""
    return {"id": ids(), "name": name, "layer": "UI", "transform": rect((0, 0), (1, 1)),
            "components": [{"type": "Image", "id": image_id or ids(), "color": colour, "raycastTarget": False,
                            "imageType": 3, "fillMethod": 0, "fillOrigin": 0, "fillAmount": fill}]}


def popup_root(name, components, children):
    """A popup over the menu: its own canvas above the screens, a dimmed backdrop."""
    return {"root": {
        "id": 1, "name": name, "layer": "UI", "transform": rect((0, 0), (1, 1)),
        "components": [{"type": "Canvas", "id": 2, "overrideSorting": True, "sortingOrder": 40},
                       {"type": "GraphicRaycaster", "id": 3}, {"type": "CanvasGroup", "id": 4}] + components,
        "children": [{"id": 10, "name": "Backdrop", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                      "components": [{"type": "Image", "id": 11, "color": {"r": 0, "g": 0, "b": 0, "a": 0.55}}]}]
                    + children}}


# --- sprites ----------------------------------------------------------------------------------

def write_png(path, width, height, pixel):
    from make_screens import write_png as write
    write(path, width, height, pixel)


def sprite_file(name, width, height, pivot=(0.5, 0.5)):
    save_json(os.path.join(SPRITES, name + ".sprite.json"),
              {"texture": "Textures/Meta/" + name, "rect": {"x": 0, "y": 0, "width": width, "height": height},
               "pivot": list(pivot), "pixelsPerUnit": 100})


def speed_icon(x, y):
    # Two chevrons pointing right.
    px, py = x + 0.5, y + 0.5
    for offset in (14, 44):
        d = abs(py - 48)
        if offset + d * 0.6 <= px <= offset + d * 0.6 + 16 and d <= 34:
            return (255, 255, 255, 255)
    return (0, 0, 0, 0)


def damage_icon(x, y):
    # An eight-pointed burst.
    px, py = x - 47.5, y - 47.5
    r = math.hypot(px, py)
    a = math.atan2(py, px)
    edge = 26 + 18 * abs(math.cos(4 * a))
    return (255, 255, 255, 255) if r <= edge else (0, 0, 0, 0)


def health_icon(x, y):
    # A heart: (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, y up.
    px, py = (x - 47.5) / 36, (52 - y) / 36
    v = (px * px + py * py - 1) ** 3 - px * px * py ** 3
    return (255, 255, 255, 255) if v <= 0 else (0, 0, 0, 0)


WEDGE = 400
SLICES = 8


# A clear border round the picture, so that sampling at its edges picks up nothing of the far side.
MARGIN = 2


def wedge(x, y):
    """One slice of the wheel: the wheel's centre at the bottom left, the slice from the x axis
    up by one slice's angle."""
    px, py = x + 0.5 - MARGIN, WEDGE + MARGIN - (y + 0.5)
    r = math.hypot(px, py)
    a = math.degrees(math.atan2(py, px))
    if px < 0 or py < 0 or r > WEDGE - 2 or a < 0 or a > 360 / SLICES:
        return (0, 0, 0, 0)
    # A thin dark rim along both edges separates the slices.
    rim = min(py, math.sin(math.radians(360 / SLICES)) * px - math.cos(math.radians(360 / SLICES)) * py)
    return (255, 255, 255, 255) if rim > 3 else (40, 40, 50, 255)


def pointer_pixel(x, y):
    # A triangle pointing down.
    px, py = x + 0.5, y + 0.5
    return (255, 255, 255, 255) if abs(px - 40) <= 40 * (1 - py / 70) else (0, 0, 0, 0)


def write_sprites():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    for name, pixel in (("Speed", speed_icon), ("Damage", damage_icon), ("Health", health_icon)):
        write_png(os.path.join(TEXTURES, name + ".png"), 96, 96, pixel)
        sprite_file(name, 96, 96)
    write_png(os.path.join(TEXTURES, "Pointer.png"), 80, 70, pointer_pixel)
    sprite_file("Pointer", 80, 70)
    side = WEDGE + 2 * MARGIN
    write_png(os.path.join(TEXTURES, "WheelSlice.png"), side, side, wedge)
    sprite_file("WheelSlice", side, side, (MARGIN / side, MARGIN / side))


# --- player characteristics -------------------------------------------------------------------

STATS = [("Speed", 1, 3, 10), ("Damage", 2, 4, 10), ("Health", 3, 6, 10)]
# The gear the popup offers: faster and harder-hitting, a little frailer.
GEAR = [(1, 2.5), (2, 3), (3, -2)]


def write_characteristics():
    folder = os.path.join(CONFIGS, "Characteristics")
    os.makedirs(folder, exist_ok=True)
    save_json(os.path.join(folder, "Default.asset.json"), {"type": "PlayerCharacteristicsId", "key": "Default"})
    save_json(os.path.join(folder, "Gear.asset.json"), {"type": "PlayerCharacteristicsId", "key": "Gear"})
    for name, kind, default, maximum in STATS:
        save_json(os.path.join(folder, name + ".asset.json"), {
            "type": "PlayerCharacteristicsConfigEntity",
            "DefaultInfo": {"Type": kind, "Value": default, "Id": "Configs/Meta/Characteristics/Default"},
            "Sprite": "Sprites/Meta/" + name, "Name": "Stats/" + name, "MaxValue": maximum})
    save_json(os.path.join(CONFIGS, "PlayerCharacteristics.asset.json"), {
        "type": "PlayerCharacteristicsConfig",
        "_entities": ["Configs/Meta/Characteristics/" + name for name, _, _, _ in STATS]})
    save_json(os.path.join(SCREENS, "Parts", "CharacteristicStat.prefab.json"), stat_template())
    save_json(os.path.join(SCREENS, "PlayerCharacteristicsPopup.prefab.json"), characteristics_popup())


def stat_template():
    """One characteristic: its icon and name, and its three bars over a dark track (the gain bar
    behind the loss bar behind the current one)."""
    ids = Ids(0)
    element, icon, name_text, current, add, less = ids(), ids(), ids(), ids(), ids(), ids()
    name = text(ids, "Name", "Stats/Speed", rect((0, 0.5), (0, 0.5), (250, 80), (255, 0)), 44, universal_id=name_text)
    bars = {"id": ids(), "name": "Bars", "layer": "UI", "transform": rect((1, 0.5), (1, 0.5), (380, 48), (-215, 0)),
            "components": [{"type": "Image", "id": ids(), "color": TRACK, "raycastTarget": False}],
            "children": [filled(ids, "Gain", GREEN, add), filled(ids, "Loss", RED, less),
                         filled(ids, "Current", BLUE, current)]}
    return {"root": {
        "id": 100, "name": "CharacteristicStat", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (840, 130)),
        "components": [{"type": "Image", "id": ids(), "color": WHITE, "raycastTarget": False},
                       {"type": "PlayerCharacteristicsUiElement", "id": element, "_icon": {"ref": icon},
                        "_name": {"ref": name_text}, "_currentProgress": {"ref": current},
                        "_addProgress": {"ref": add}, "_lessProgress": {"ref": less}}],
        "children": [{"id": ids(), "name": "Icon", "layer": "UI", "transform": rect((0, 0.5), (0, 0.5), (90, 90), (70, 0)),
                      "components": [{"type": "Image", "id": icon, "color": DARK, "raycastTarget": False,
                                      "preserveAspect": True}]},
                     name, bars]}}


def characteristics_popup():
    ids = Ids(100)
    list_rect = ids()
    preview_id, preview_text, preview = button(ids, "PreviewButton", "Stats/TryGear",
                                               rect((0.04, 0.2), (0.49, 0.3)), BLUE, 34)
    equip_id, equip_text, equip = button(ids, "EquipButton", "Stats/PutOn", rect((0.51, 0.2), (0.96, 0.3)), GREEN, 34)
    close_id, _, close = button(ids, "CloseButton", "Stats/Close", rect((0.25, 0.04), (0.75, 0.14)), DARK, 44)
    panel = {"id": ids(), "name": "Panel", "layer": "UI", "transform": rect((0.05, 0.22), (0.95, 0.78)),
             "components": [{"type": "Image", "id": ids(), "color": PANEL}],
             "children": [text(ids, "Title", "Stats/Title", rect((0.05, 0.86), (0.95, 0.97)), 68),
                          {"id": ids(), "name": "List", "layer": "UI",
                           "transform": dict(rect((0.03, 0.33), (0.97, 0.84)), id=list_rect),
                           "components": [{"type": "VerticalLayoutGroup", "id": ids(), "spacing": 20, "childAlignment": 1,
                                           "childForceExpandWidth": False, "childForceExpandHeight": False,
                                           "childControlWidth": False, "childControlHeight": False}]},
                          preview, equip, close]}
    gear = [{"Type": kind, "Value": value, "Id": "Configs/Meta/Characteristics/Gear"} for kind, value in GEAR]
    return popup_root("PlayerCharacteristicsPopup", [
        {"type": "PlayerCharacteristicsPopup", "id": 5, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3},
         "closeButtons": [{"ref": close_id}]},
        {"type": "PlayerCharacteristicsUiController", "id": 6, "_statsRoot": {"ref": list_rect},
         "_statUiTemplate": "Screens/Parts/CharacteristicStat"},
        {"type": "PlayerCharacteristicsGearUiElement", "id": 7, "_infos": gear,
         "_previewButton": {"ref": preview_id}, "_previewText": {"ref": preview_text}, "_previewTerm": "Stats/TryGear",
         "_stopPreviewTerm": "Stats/StopTrying", "_equipButton": {"ref": equip_id}, "_equipText": {"ref": equip_text},
         "_equipTerm": "Stats/PutOn", "_removeTerm": "Stats/TakeOff"}], [panel])


# --- the wheel of fortune ---------------------------------------------------------------------

# Coins of each slice, clockwise from the top; the big prize is held back by the lose streak.
WHEEL_COINS = [10, 50, 20, 100, 10, 50, 20, 500]
WHEEL_COLOURS = [BLUE, ORANGE, GREEN, RED]


def write_wheel():
    slices = [{"exceptionalReward": coins == 500, "coins": coins,
               "color": GOLD if coins == 500 else WHEEL_COLOURS[i % len(WHEEL_COLOURS)]}
              for i, coins in enumerate(WHEEL_COINS)]
    # Degrees a frame: 18 at the start, losing up to 90 % of it along the spin.
    save_json(os.path.join(CONFIGS, "CoinWheel.asset.json"), {
        "type": "CoinWheelConfiguration", "slicesCount": len(WHEEL_COINS), "sliceConfigurations": slices,
        "rotationStartSpeed": 18, "timesToRotate": 3,
        "curve": {"keys": [{"time": 0, "value": 0, "inTangent": 0.9, "outTangent": 0.9},
                           {"time": 1, "value": 0.9, "inTangent": 0.9, "outTangent": 0.9}]},
        "useMinLoseStreakForExceptional": True, "minLoseStreak": 3})
    save_json(os.path.join(SCREENS, "Parts", "WheelSlice.prefab.json"), wheel_slice())
    save_json(os.path.join(SCREENS, "CoinWheelPopup.prefab.json"), wheel_popup())


def z_rotation(degrees):
    half = math.radians(degrees) / 2
    return {"x": 0, "y": 0, "z": round(math.sin(half), 6), "w": round(math.cos(half), 6)}


def wheel_slice():
    """A slice: the wedge from the wheel's centre, its coins along its middle, upright when the
    slice is at the top."""
    ids = Ids(0)
    image_id, text_id = ids(), ids()
    middle = math.radians(180 / SLICES)
    radius = WEDGE * 0.68
    amount = plain_text(ids, "Amount", "0", dict(rect((0, 0), (0, 0), (150, 64),
                                                      (MARGIN + round(radius * math.cos(middle)), MARGIN + round(radius * math.sin(middle)))),
                                                 localRotation=z_rotation(180 / SLICES - 90)), 48, WHITE, text_id)
    return {"root": {
        "id": 100, "name": "WheelSlice", "layer": "UI",
        "transform": dict(rect((0.5, 0.5), (0.5, 0.5), (WEDGE + 2 * MARGIN, WEDGE + 2 * MARGIN)),
                          pivot=[MARGIN / (WEDGE + 2 * MARGIN)] * 2),
        "components": [{"type": "Image", "id": image_id, "color": WHITE, "raycastTarget": False,
                        "sprite": "Sprites/Meta/WheelSlice"},
                       {"type": "CoinWheelSlice", "id": ids(), "_image": {"ref": image_id}, "_amountText": {"ref": text_id}}],
        "children": [amount]}}


def wheel_popup():
    ids = Ids(100)
    spin_id, _, spin = button(ids, "SpinButton", "Wheel/Spin", rect((0.25, 0.16), (0.75, 0.25)), GREEN, 52)
    close_id, _, close = button(ids, "CloseButton", "Wheel/Close", rect((0.3, 0.04), (0.7, 0.12)), DARK, 44)
    wheel_id, prize_text = ids(), ids()
    wheel = {"id": ids(), "name": "Wheel", "layer": "UI", "transform": rect((0.5, 0.58), (0.5, 0.58), (820, 820)),
             "components": [{"type": "CoinWheel", "id": wheel_id, "wheelSliceTemplate": "Screens/Parts/WheelSlice",
                             "wheelConfiguration": "Configs/Meta/CoinWheel"}]}
    hub = {"id": ids(), "name": "Hub", "layer": "UI", "transform": rect((0.5, 0.58), (0.5, 0.58), (110, 110)),
           "components": [{"type": "Image", "id": ids(), "color": DARK, "raycastTarget": False}]}
    # The pointer above the wheel marks the slice that pays.
    pointer = {"id": ids(), "name": "Pointer", "layer": "UI", "transform": rect((0.5, 0.58), (0.5, 0.58), (80, 70), (0, 445)),
               "components": [{"type": "Image", "id": ids(), "color": DARK, "raycastTarget": False,
                               "sprite": "Sprites/Meta/Pointer"}]}
    prize = text(ids, "Prize", "Wheel/Won", rect((0.05, 0.27), (0.95, 0.33)), 52, DARK, universal_id=prize_text)
    # Empty until a spin stops: the popup writes the won coins through the format.
    prize["components"][0]["text"] = ""
    prize["components"][1]["_defaultText"] = ""
    panel = {"id": ids(), "name": "Panel", "layer": "UI", "transform": rect((0.03, 0.12), (0.97, 0.88)),
             "components": [{"type": "Image", "id": ids(), "color": PANEL}],
             "children": [text(ids, "Title", "Wheel/Title", rect((0.05, 0.9), (0.95, 0.98)), 68), wheel, hub, pointer,
                          prize, spin, close]}
    return popup_root("CoinWheelPopup", [
        {"type": "CoinWheelPopup", "id": 5, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3},
         "closeButtons": [{"ref": close_id}], "_wheel": {"ref": wheel_id}, "_spinButton": {"ref": spin_id},
         "_prizeText": {"ref": prize_text}, "_prizeFormat": "Wheel/Won"}], [panel])


# --- the fever gauge and experience -----------------------------------------------------------

def write_fever_settings():
    save_json(os.path.join(CONFIGS, "HudFever.asset.json"), {
        "type": "FeverModeSettings", "IsAutoActive": False, "MaxActivationCount": 5, "MaxValue": 100,
        "DefaultAddValue": 55, "ValueDecreasePerSecond": 0.5, "CanDecreaseOnMax": False, "FeverDuration": 6,
        "DurationUpdateType": 1, "SaveKey": "HudFever"})


# Experience each level step takes (level 0 starts at the first); a finished level gives 40.
EXPERIENCE_STEPS = [0, 60, 100, 140, 180, 220, 260, 300, 340, 380]
EXPERIENCE_PER_LEVEL = 40


def write_experience_settings():
    keys, thresholds, levels = [], [], []
    total = 0
    for level, step in enumerate(EXPERIENCE_STEPS):
        keys.append({"time": level, "value": step})
        total += step
        thresholds.append({"time": level, "value": total})
        levels.append({"time": total, "value": level})
    save_json(os.path.join(CONFIGS, "PlayerExperience.asset.json"), {
        "type": "CommonProgressionSettings", "CanDecreaseOnMaxLevel": False, "ExperienceToNextLevel": {"keys": keys},
        "MinValue": EXPERIENCE_STEPS[0], "MaxLevelCurve": len(EXPERIENCE_STEPS) - 1,
        "_levelForExperience": {"keys": levels}, "_experienceForLevel": {"keys": thresholds}})


def child_named(root, name):
    from make_screens import child
    return child(root, name)


def drop(root, names):
    root["children"] = [ch for ch in root.get("children", []) if ch.get("name") not in names]


def menu(data, root, ids):
    """The two buttons of the menu, side by side above the play button."""
    drop(root, MENU_ADDED)
    for name, term, popup, x0, x1, colour in (
            ("StatsButton", "Meta/StatsButton", "PlayerCharacteristicsPopup", 0.1, 0.48, BLUE),
            ("WheelButton", "Meta/WheelButton", "CoinWheelPopup", 0.52, 0.9, ORANGE)):
        button_id, _, made = button(ids, name, term, rect((x0, 0.28), (x1, 0.36)), colour, 42)
        kind = "PlayerCharacteristicsMenuButton" if popup == "PlayerCharacteristicsPopup" else "ShowPopupButton"
        made["components"].append({"type": kind, "id": ids(), "button": {"ref": button_id}, "_popupType": popup})
        root["children"].append(made)


def hud(data, root, ids):
    """The fever gauge below the crowd counter: its fill, the ready button, the running fever
    (popping in and out, with its seconds left) and the empty note."""
    hud_root = child_named(root, "Hud")
    drop(hud_root, HUD_ADDED)
    fill_id, view_id = ids(), ids()
    ready_object, ready_switch, ready_button = ids(), ids(), None
    active_object, active_switch, active_show, active_hide, seconds_text, seconds_universal = (
        ids(), ids(), ids(), ids(), ids(), ids())
    empty_object, empty_switch = ids(), ids()
    gauge = {"id": ids(), "name": "Gauge", "layer": "UI", "transform": rect((0, 0), (1, 0), (-24, 30), (0, 34)),
             "components": [{"type": "Image", "id": ids(), "color": TRACK, "raycastTarget": False}],
             "children": [filled(ids, "Fill", ORANGE, fill_id, 0)]}
    label = text(ids, "Label", "Fever/Label", rect((0, 1), (1, 1), (-24, 56), (0, -36)), 40, WHITE)
    ready_button, _, ready = button(ids, "Ready", "Fever/Activate", rect((0, 0), (1, 1)), GREEN, 32)
    ready["id"] = ready_object
    ready["active"] = False
    active = {"id": active_object, "name": "Active", "layer": "UI", "active": False, "transform": rect((0, 0), (1, 1)),
              "components": [{"type": "Image", "id": ids(), "color": ORANGE, "raycastTarget": False},
                             {"type": "DynamicUiElement", "id": active_show, "_animationsSettings": [
                                 {"type": "ScaleUiTweenSettings", "Duration": 0.25, "Ease": 6,
                                  "StartValue": 0.6, "EndValue": 1}]},
                             {"type": "DynamicUiElement", "id": active_hide, "_animationsSettings": [
                                 {"type": "ScaleUiTweenSettings", "Duration": 0.2, "Ease": 5,
                                  "StartValue": 1, "EndValue": 0.2}]}],
              "children": [text(ids, "Title", "Fever/Label", rect((0, 0.5), (1, 1)), 40, WHITE),
                           {"id": ids(), "name": "Seconds", "layer": "UI", "transform": rect((0, 0), (1, 0.5)),
                            "components": [{"type": "Text", "id": seconds_text, "text": "0.00", "font": FONT, "fontSize": 44,
                                            "alignment": 4, "raycastTarget": False, "color": WHITE},
                                           {"type": "TextUniversal", "id": seconds_universal,
                                            "_text": {"ref": seconds_text}}]}]}
    empty = text(ids, "Empty", "Fever/Empty", rect((0, 0), (1, 0), (-12, 40), (0, 32)), 30, WHITE)
    empty["id"] = empty_object
    empty["active"] = False
    fever = {"id": ids(), "name": "Fever", "layer": "UI",
             "transform": dict(rect((0, 1), (0, 1), (380, 130), (40, -170)), pivot=[0, 1]),
             "components": [{"type": "Image", "id": ids(), "color": HUD_PANEL, "raycastTarget": False},
                            {"type": "SwitchableUiGoElement", "id": ready_switch,
                             "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": ready_object}]}},
                            {"type": "SwitchableUiGoElement", "id": active_switch,
                             "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": active_object}]}},
                            {"type": "SwitchableUiGoElement", "id": empty_switch,
                             "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": empty_object}]}},
                            {"type": "FeverModeUiElement", "id": view_id, "_progressImage": {"ref": fill_id},
                             "_activateSwitchable": {"ref": active_switch}, "_readyActivateSwitchable": {"ref": ready_switch},
                             "_emptySwitchable": {"ref": empty_switch}, "_activateDynamic": {"ref": active_show},
                             "_activateHideDynamic": {"ref": active_hide}, "_activateButton": {"ref": ready_button},
                             "_activationImpl": {"type": "FeverModeActivationUiTimeLeft", "_text": {"ref": seconds_universal},
                                                 "_numberFormat": "F2", "_textFormat": "{0}"}},
                            {"type": "FeverModeHudController", "id": ids(), "_settings": "Configs/Meta/HudFever",
                             "_view": {"ref": view_id}}],
             "children": [label, gauge, empty, ready, active]}
    hud_root["children"].append(fever)


def win(data, root, ids):
    """The experience bar under the win reward: the level, the bar (the front bar over the bar
    behind it) and the experience of the level."""
    drop(root, WIN_ADDED)
    level_text, exp_text, front, behind, bar_id = ids(), ids(), ids(), ids(), ids()
    level = text(ids, "Level", "Experience/Level", rect((0.1, 0.62), (0.9, 1)), 52, DARK, universal_id=level_text)
    exp = {"id": ids(), "name": "Points", "layer": "UI", "transform": rect((0.1, 0), (0.9, 0.3)),
           "components": [{"type": "Text", "id": ids(), "text": "0/0", "font": FONT, "fontSize": 40,
                           "alignment": 4, "raycastTarget": False, "color": DARK}]}
    exp["components"].append({"type": "TextUniversal", "id": exp_text, "_text": {"ref": exp["components"][0]["id"]}})
    bars = {"id": ids(), "name": "Bar", "layer": "UI", "transform": rect((0.1, 0.34), (0.9, 0.58)),
            "components": [{"type": "Image", "id": ids(), "color": TRACK, "raycastTarget": False}],
            "children": [filled(ids, "Behind", {"r": 0.55, "g": 0.8, "b": 1, "a": 1}, behind),
                         filled(ids, "Front", BLUE, front)]}
    block = {"id": ids(), "name": "Experience", "layer": "UI", "transform": rect((0.1, 0.37), (0.9, 0.47)),
             "components": [{"type": "CommonProgressionUiController", "id": bar_id, "_changeFillDuration": 0.8,
                             "_changeFillDelay": 0.3, "_defaultLevelTextFormat": "Experience/Level",
                             "_maxLevelTextFormat": "Experience/MaxLevel", "_maxNextLevelTextFormat": "Experience/MaxLevel",
                             "_currentLevelText": {"ref": level_text}, "_experienceText": {"ref": exp_text},
                             "_experienceTextFormat": "Experience/Points", "_currentFillBar": {"ref": front},
                             "_fallingFillBar": {"ref": behind}},
                            {"type": "PlayerExperienceWinUiElement", "id": ids(), "_settings": "Configs/Meta/PlayerExperience",
                             "_experiencePerLevel": EXPERIENCE_PER_LEVEL, "_bar": {"ref": bar_id}}],
             "children": [level, bars, exp]}
    root["children"].append(block)


def add_terms():
    """Adds this script's terms to every table, keeping the others as they are."""
    for table, terms in TERMS.items():
        path = os.path.join(ROOT, "Localization", table + ".json")
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        data["terms"] = {k: v for k, v in data["terms"].items() if k not in terms}
        data["terms"].update(terms)
        save_json(path, data)


def build():
    os.makedirs(CONFIGS, exist_ok=True)
    write_sprites()
    write_characteristics()
    write_wheel()
    write_fever_settings()
    write_experience_settings()
    add_terms()


def patch_screens(patch):
    """Adds the menu buttons, the HUD's gauge and the win screen's bar to screens the pack
    builds elsewhere (patch is make_screens.patch)."""
    patch("MenuScreen", menu, replaces_added=False)
    patch("GameScreen", hud, replaces_added=False)
    patch("FinishWinScreen", win, replaces_added=False)
