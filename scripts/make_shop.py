#!/usr/bin/env python3
"""The skin shop of the content pack and where a player meets it.

- The menu's "Skins" button (x 0.74-0.96, y 0.39-0.46) with its badge puts the game into the
  Shop state: the level's camera goes off and the preview stage (three crowd members in the used
  skin, their own camera and light, far from the levels) is shown under the shop screen.
- The shop screen: one section, "Suits", of every skin of the family in two subsections
  ("Classic": the default and the coin skins; "Special": the premium, video and progress skins).
  A cell's price (its action button) buys the skin; a tap on an owned cell puts it on. Under the
  grid: a random unlock for coins (100, then 50 more for each earlier one), a random unlock for a
  video, and 100 coins for a video. "Close" goes back to the menu.
- The texts asset on the game container (the shop's captions as terms), every term in the
  English, German and Hebrew tables.

Laid out for a 1080x1920 portrait screen by anchors. Run through scripts/make_screens.py;
running it again writes the same files.
"""

import copy
import json
import math
import os

import make_meta
import make_settings
from make_meta import plain_text, write_png
from make_settings import rect
from pack_build import color, obj, quat_y, ref
from pack_json import save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RESOURCES = os.path.join(ROOT, "Resources")
SCREENS = os.path.join(RESOURCES, "Screens")
CONFIGS = os.path.join(RESOURCES, "Configs", "Shop")
SPRITES = os.path.join(RESOURCES, "Sprites", "Shop")
TEXTURES = os.path.join(RESOURCES, "Textures", "Shop")
PREFABS = os.path.join(RESOURCES, "Prefabs")
FONT = "Fonts/DejaVuSans-Bold"
DARK = {"r": 0.1, "g": 0.12, "b": 0.2, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
CLEAR = {"r": 1, "g": 1, "b": 1, "a": 0}
PANEL = {"r": 0.93, "g": 0.94, "b": 0.97, "a": 0.96}
TILE = {"r": 1, "g": 1, "b": 1, "a": 1}
TILE_LOCKED = {"r": 0.82, "g": 0.84, "b": 0.88, "a": 1}
GREEN = {"r": 0.16, "g": 0.7, "b": 0.36, "a": 1}
BLUE = {"r": 0.25, "g": 0.55, "b": 0.95, "a": 1}
PURPLE = {"r": 0.55, "g": 0.35, "b": 0.9, "a": 1}
GOLD = {"r": 0.98, "g": 0.78, "b": 0.2, "a": 1}
RED = {"r": 0.9, "g": 0.2, "b": 0.22, "a": 1}
GREY = {"r": 0.6, "g": 0.62, "b": 0.68, "a": 1}

SKIN_ASSETS = "Configs/Skins/Skins/"
# (term, skins by asset name); the family's skins, each once.
SUBSECTIONS = [("Shop/Classic", ["Default", "Crimson", "Forest", "Sunset", "Golden"]),
               ("Shop/Special", ["Violet", "Ninja", "Agent", "Royal"])]
SECTION_KEY = "suits"
RANDOM_PRICE = "Configs/Prices/Random unlock price"
VIDEO_RANDOM_PRICE = "Configs/Shop/Random unlock video price"
VIDEO_COINS = "Configs/Shop/Video coins"
TEXTS = "Configs/Shop/Texts settings"
CELL, SUBSECTION = "Screens/Parts/ShopCell", "Screens/Parts/ShopSubsection"
# GameState.Shop
SHOP_STATE = 3

TERMS = {
    "English": {"Shop/MenuButton": "Skins", "Shop/Close": "Close", "Shop/Classic": "Classic suits",
                "Shop/Special": "Special suits", "Shop/New": "NEW", "Shop/InUse": "In use",
                "Shop/VideoPrice": "\u25b6 video", "Texts/UnlockRandomFormat": "Random: {0}",
                "Texts/GetMoneyForAd": "\u25b6 +{0}", "Texts/ChestRoomInfo": "Chest room",
                "Texts/DayFormat": "Day {0}", "Texts/LevelFormat": "Level {0}", "Texts/Use": "Use",
                "Texts/Unlocked": "Owned", "Texts/Used": "In use", "Texts/Play": "Play"},
    "German": {"Shop/MenuButton": "Skins", "Shop/Close": "Schließen", "Shop/Classic": "Klassische Anzüge",
               "Shop/Special": "Besondere Anzüge", "Shop/New": "NEU", "Shop/InUse": "An",
               "Shop/VideoPrice": "\u25b6 Video", "Texts/UnlockRandomFormat": "Zufall: {0}",
               "Texts/GetMoneyForAd": "\u25b6 +{0}", "Texts/ChestRoomInfo": "Truhenraum",
               "Texts/DayFormat": "Tag {0}", "Texts/LevelFormat": "Level {0}", "Texts/Use": "Nutzen",
               "Texts/Unlocked": "Gehört dir", "Texts/Used": "An", "Texts/Play": "Spielen"},
    "Hebrew": {"Shop/MenuButton": "סקינים", "Shop/Close": "סגירה", "Shop/Classic": "חליפות קלאסיות",
               "Shop/Special": "חליפות מיוחדות", "Shop/New": "חדש", "Shop/InUse": "בשימוש",
               "Shop/VideoPrice": "\u25b6 סרטון", "Texts/UnlockRandomFormat": "אקראי: {0}",
               "Texts/GetMoneyForAd": "\u25b6 +{0}", "Texts/ChestRoomInfo": "חדר התיבות",
               "Texts/DayFormat": "יום {0}", "Texts/LevelFormat": "שלב {0}", "Texts/Use": "שימוש",
               "Texts/Unlocked": "שלך", "Texts/Used": "בשימוש", "Texts/Play": "שחקו"},
}

# Children this script adds to the menu; replaced on every run.
MENU_ADDED = {"ShopButton"}


def Ids(start):
    from make_screens import Ids as counter
    return counter(start)


def text(ids, name, term, transform, size, colour=DARK):
    """A text shown through the localisation, written in English as it stands in the file."""
    made = make_meta.text(ids, name, term, transform, size, colour)
    made["components"][0]["text"] = TERMS["English"][term]
    return made


def button(ids, name, term, transform, colour, size=40, label_colour=WHITE):
    button_id, universal_id, made = make_meta.button(ids, name, term, transform, colour, size, label_colour)
    made["children"][0]["components"][0]["text"] = TERMS["English"][term]
    return button_id, universal_id, made


def image(ids, name, transform, sprite=None, colour=WHITE, image_id=None, raycast=False):
    made = {"type": "Image", "id": image_id or ids(), "color": colour, "raycastTarget": raycast, "preserveAspect": True}
    if sprite:
        made["sprite"] = sprite
    return {"id": ids(), "name": name, "layer": "UI", "transform": transform, "components": [made]}


def go_switch(ids, target_id):
    """A switchable that turns one object on and off."""
    return {"type": "SwitchableUiGoElement", "id": ids(),
            "_sceneObjectsSwitcher": {"enabledSceneObjects": [ref(target_id)], "disabledSceneObjects": []}}


# --- pictures -----------------------------------------------------------------------------------

def video_icon(x, y):
    """A play triangle in a rounded frame."""
    px, py = x + 0.5, y + 0.5
    if 40 <= px <= 96 and abs(py - 64) <= (px - 40) * 0.62:
        return (255, 255, 255, 255)
    cx, cy = min(max(px, 22), 106), min(max(py, 30), 98)
    inside = (px - cx) ** 2 + (py - cy) ** 2 <= 18 ** 2
    return (230, 60, 70, 255) if inside else (0, 0, 0, 0)


def write_sprites():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    write_png(os.path.join(TEXTURES, "Video.png"), 128, 128, video_icon)
    save_json(os.path.join(SPRITES, "Video.sprite.json"),
              {"texture": "Textures/Shop/Video", "rect": {"x": 0, "y": 0, "width": 128, "height": 128},
               "pivot": [0.5, 0.5], "pixelsPerUnit": 100})


# --- configuration ------------------------------------------------------------------------------

def write_configs():
    os.makedirs(CONFIGS, exist_ok=True)
    save_json(os.path.join(RESOURCES, VIDEO_RANDOM_PRICE + ".asset.json"),
              {"type": "SpendForAdSettings", "name": "Random unlock video price", "_placement": "shop_random_unlock",
               "_text": "Shop/VideoPrice"})
    save_json(os.path.join(RESOURCES, VIDEO_COINS + ".asset.json"),
              {"type": "MainCurrencyRewardSO", "name": "Video coins", "amountToAdd": 100,
               "_sprite": "Sprites/Currencies/Main"})
    # The shop's captions are terms; the other texts keep their built-in values, but for the
    # player's default name, left empty so an unnamed player stays unnamed as before.
    save_json(os.path.join(RESOURCES, TEXTS + ".asset.json"), {
        "type": "TextsSettings", "name": "Texts settings", "PlayerDefaultName": "",
        "UnlockRandomFormat": "Texts/UnlockRandomFormat", "GetMoneyForAd": "Texts/GetMoneyForAd",
        "ChestRoomInfo": "Texts/ChestRoomInfo", "DayFormat": "Texts/DayFormat", "LevelFormat": "Texts/LevelFormat",
        "Unlocked": "Texts/Unlocked", "Use": "Texts/Use", "Used": "Texts/Used", "Play": "Texts/Play"})
    path = os.path.join(PREFABS, "GameContainer.prefab.json")
    with open(path, encoding="utf-8") as f:
        container = json.load(f)
    for c in container["root"]["components"]:
        if c["type"] == "LocalGameContainer":
            c["_textsSettings"] = TEXTS
    save_json(path, container)


# --- the cell and the subsection ----------------------------------------------------------------

CELL_SIZE = (290, 205)


def cell_template():
    """A skin's tile: the picture, the name or price panel (the action button) at the bottom,
    the selection frame, the new mark, the in-use mark and the flash of the random search."""
    ids = Ids(0)
    root, tile_image, select_id = ids(), ids(), ids()
    frame_id, skin_image, skin_switch, new_id, in_use_id, in_use_switch, state_id = (ids() for _ in range(7))
    flash_id, flash_group, background_switch = ids(), ids(), ids()
    panel_id, panel_image, panel_button, info_text, price_text, price_image, panel_component = (ids() for _ in range(7))
    frame = {"id": frame_id, "name": "Selection", "layer": "UI", "active": False, "transform": rect((0, 0), (1, 1), (14, 14)),
             "components": [{"type": "Image", "id": ids(), "color": GOLD, "raycastTarget": False}],
             "children": [{"id": ids(), "name": "Inner", "layer": "UI", "transform": rect((0, 0), (1, 1), (-14, -14)),
                           "components": [{"type": "Image", "id": ids(), "color": TILE, "raycastTarget": False}]}]}
    skin = {"id": ids(), "name": "Skin", "layer": "UI", "transform": rect((0.5, 1), (0.5, 1), (130, 130), (0, -74)),
            "components": [{"type": "Image", "id": skin_image, "color": WHITE, "raycastTarget": False, "preserveAspect": True},
                           {"type": "SwitchableUiImageElement", "id": skin_switch, "_image": ref(skin_image), "_type": 2}]}
    new = {"id": new_id, "name": "New", "layer": "UI", "active": False, "transform": rect((0, 1), (0, 1), (96, 40), (56, -26)),
           "components": [{"type": "Image", "id": ids(), "color": RED, "raycastTarget": False}],
           "children": [text(ids, "Label", "Shop/New", rect((0, 0), (1, 1)), 24, WHITE)]}
    in_use = {"id": in_use_id, "name": "InUse", "layer": "UI", "active": False,
              "transform": rect((1, 1), (1, 1), (110, 40), (-61, -26)),
              "components": [{"type": "Image", "id": ids(), "color": GREEN, "raycastTarget": False},
                             {"type": "SwitchableUiGoElement", "id": in_use_switch,
                              "_sceneObjectsSwitcher": {"enabledSceneObjects": [ref(in_use_id)], "disabledSceneObjects": []}}],
              "children": [text(ids, "Label", "Shop/InUse", rect((0, 0), (1, 1), (-8, 0)), 22, WHITE)]}
    # The switcher of the in-use mark sits on the cell (the mark switches itself off).
    in_use["components"].pop()
    info = make_meta.text(ids, "Info", "Skins/default", rect((0, 0), (1, 1), (-12, 0)), 30, DARK, info_text)
    info["components"][0]["text"] = "Recruit"
    info_universal = info["components"][1]["id"]
    price = plain_text(ids, "Price", "0", rect((0.36, 0), (1, 1), (-8, 0)), 36, WHITE, price_text)
    price["components"].append({"type": "TextUniversal", "id": ids(), "_text": ref(price_text), "_defaultText": ""})
    price_universal = price["components"][1]["id"]
    price["active"] = False
    icon = image(ids, "PriceIcon", rect((0.06, 0.1), (0.36, 0.9)), "Sprites/Currencies/Main", image_id=price_image)
    icon["active"] = False
    panel = {"id": panel_id, "name": "PricePanel", "layer": "UI", "transform": rect((0.06, 0.04), (0.94, 0.3)),
             "components": [{"type": "Image", "id": panel_image, "color": BLUE},
                            {"type": "Button", "id": panel_button, "targetGraphic": ref(panel_image)},
                            {"type": "ShopButtonInfoPanelLegacy", "id": panel_component, "_textInfo": ref(info_universal),
                             "_textPrice": ref(price_universal), "_imagePrice": ref(price_image), "_button": ref(panel_button),
                             "_buttonImage": ref(panel_image), "_adsSprite": "Sprites/Shop/Video"}],
             "children": [info, icon, price]}
    flash = {"id": flash_id, "name": "Flash", "layer": "UI", "transform": rect((0, 0), (1, 1)),
             "components": [{"type": "Image", "id": ids(), "color": {"r": 1, "g": 0.95, "b": 0.6, "a": 1}, "raycastTarget": False},
                            {"type": "CanvasGroup", "id": flash_group, "alpha": 0, "interactable": False, "blocksRaycasts": False}]}
    bounce = {"keys": [{"time": 0, "value": 0}, {"time": 0.35, "value": 1}, {"time": 1, "value": 0}]}
    save_json(os.path.join(SCREENS, "Parts", "ShopCell.prefab.json"), {"root": {
        "id": root, "name": "ShopCell", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), CELL_SIZE),
        "components": [{"type": "Image", "id": tile_image, "color": TILE},
                       {"type": "SwitchableUiImageElement", "id": background_switch, "_image": ref(tile_image), "_type": 1,
                        "_enableColor": TILE, "_disableColor": TILE_LOCKED},
                       {"type": "Button", "id": select_id, "targetGraphic": ref(tile_image)},
                       {"type": "ShopButtonStateSwitcher", "id": state_id,
                        "_stateInfos": [{"State": 2, "Switcher": ref(in_use_switch)}]},
                       {"type": "SwitchableUiGoElement", "id": in_use_switch,
                        "_sceneObjectsSwitcher": {"enabledSceneObjects": [ref(in_use_id)], "disabledSceneObjects": []}},
                       {"type": "DefaultSkinShopButton", "id": ids(),
                        "_skinImage": ref(skin_image), "_switchableUiBackground": ref(background_switch),
                        "_stateSwitcher": ref(state_id), "_selectButton": ref(select_id), "_actionButton": ref(panel_button),
                        "_infoPanel": ref(panel_component),
                        "_findAnimationInfo": {"Value": 1, "Duration": 0.3, "Curve": bounce},
                        "_findCanvasGroup": ref(flash_group), "_skinImageActivitySwitcher": ref(skin_switch),
                        "_selectionSwither": {"enabledSceneObjects": [ref(frame_id)], "disabledSceneObjects": []},
                        "_unlockedSwitcher": {"enabledSceneObjects": [], "disabledSceneObjects": []},
                        "_newSwitcher": {"enabledSceneObjects": [ref(new_id)], "disabledSceneObjects": []},
                        "_selectImpact": 1, "_selectSound": "Audio/Units/Button click", "_openImpact": 4,
                        "_openSound": "Audio/Units/Coin pickup"}],
        "children": [frame, skin, new, in_use, panel, flash]}})


def subsection_template():
    """A subsection: its title over a grid of three columns of cells."""
    ids = Ids(0)
    root, grid_root, grid = ids(), ids(), ids()
    title = text(ids, "Title", "Shop/Classic", rect((0, 1), (1, 1), (0, 56), (0, -28)), 40, DARK)
    title_universal = title["components"][1]["id"]
    cells = {"id": ids(), "name": "Cells", "layer": "UI", "transform": rect((0, 0), (1, 1), (0, -60), (0, -30), rect_id=grid_root),
             "components": [{"type": "GridLayoutGroup", "id": grid, "cellSize": list(CELL_SIZE), "spacing": [25, 14],
                             "constraint": 1, "constraintCount": 3, "childAlignment": 1}]}
    save_json(os.path.join(SCREENS, "Parts", "ShopSubsection.prefab.json"), {"root": {
        "id": root, "name": "ShopSubsection", "layer": "UI",
        "transform": dict(rect((0.5, 1), (0.5, 1), (920, 60 + 2 * CELL_SIZE[1] + 14)), id=ids()),
        "components": [{"type": "ShopSubsectionBase", "id": ids(), "_sectionText": ref(title_universal),
                        "_shouldDisableGrid": False, "_gridLayout": ref(grid), "_shopElementsRoot": ref(grid_root),
                        "_rootRectTransform": ref(root)}],
        "children": [title, cells]}})


# --- the shop screen ----------------------------------------------------------------------------

def bottom_button(ids, name, term, span, colour, component, text_field):
    """A button under the grid: its label is the component's text, its colour greys while it
    cannot pay. Gives the object and the component's id."""
    button_id, label_id, made = button(ids, name, term, rect((span[0], 0), (span[1], 1)), colour, 34)
    image_id = made["components"][0]["id"]
    component_id, switch_id = ids(), ids()
    made["components"] += [
        {"type": "SwitchableUiImageElement", "id": switch_id, "_image": ref(image_id), "_type": 1,
         "_enableColor": colour, "_disableColor": GREY},
        dict(component, id=component_id, button=ref(button_id), _switchable=ref(switch_id), **{text_field: ref(label_id)})]
    return made, component_id


def arrow(ids, name, sign, transform):
    image_id, button_id = ids(), ids()
    return button_id, {"id": ids(), "name": name, "layer": "UI", "transform": transform,
                       "components": [{"type": "Image", "id": image_id, "color": GREY},
                                      {"type": "Button", "id": button_id, "targetGraphic": ref(image_id)}],
                       "children": [plain_text(ids, "Label", sign, rect((0, 0), (1, 1)), 48, WHITE)]}


def shop_screen():
    ids = Ids(100)
    section_id, section_object, subsections_root, bottom_id = ids(), ids(), ids(), ids()
    header_universal = ids()
    header = text(ids, "Header", "Shop/Classic", rect((0.27, 0.87), (0.73, 0.915)), 44, DARK)
    header["components"][1]["id"] = header_universal
    close_id, _, close = button(ids, "CloseButton", "Shop/Close", rect((0.76, 0.865), (0.96, 0.915)), DARK, 36)
    left_id, left = arrow(ids, "LeftArrow", "<", rect((0.04, 0.865), (0.14, 0.915)))
    right_id, right = arrow(ids, "RightArrow", ">", rect((0.15, 0.865), (0.25, 0.915)))

    # The buttons under the grid.
    random_button, random_component = bottom_button(ids, "UnlockRandomButton", "Texts/UnlockRandomFormat", (0.0, 0.34), GREEN, {
        "type": "UnlockRandomElementButton", "_spendSettings": RANDOM_PRICE, "_shouldNotify": True}, "_unlockRandomText")
    video_button, video_component = bottom_button(ids, "UnlockRandomVideoButton", "Texts/UnlockRandomFormat", (0.36, 0.66), PURPLE, {
        "type": "UnlockRandomElementButton", "_spendSettings": VIDEO_RANDOM_PRICE, "_shouldNotify": False}, "_unlockRandomText")
    money_button, _ = bottom_button(ids, "VideoCoinsButton", "Texts/GetMoneyForAd", (0.68, 1), BLUE, {
        "type": "ButtonGetAdMoney", "_adReward": VIDEO_COINS, "_adPlacement": "get_money", "_availableCollectsCount": -1,
        "_moneyAmountNumbers": 3}, "_adMoneyText")
    bottom = {"id": bottom_id, "name": "BottomButtons", "layer": "UI", "transform": rect((0.03, 0.105), (0.97, 0.16)),
              "children": [random_button, video_button, money_button]}

    stack = {"id": ids(), "name": "Subsections", "layer": "UI", "transform": rect((0.02, 0.01), (0.98, 0.99), rect_id=subsections_root),
             "components": [{"type": "VerticalLayoutGroup", "id": ids(), "spacing": 14, "childAlignment": 1,
                             "childForceExpandWidth": False, "childForceExpandHeight": False,
                             "childControlWidth": False, "childControlHeight": False}]}
    subsections = [{"SubsectionName": term, "SubsectionSkins": [SKIN_ASSETS + name for name in names], "Size": [0, 0]}
                   for term, names in SUBSECTIONS]
    section = {"id": section_object, "name": "SuitsSection", "layer": "UI", "transform": rect((0.03, 0.165), (0.97, 0.695)),
               "components": [{"type": "Image", "id": ids(), "color": PANEL},
                              {"type": "DefaultSkinShopSection", "id": section_id, "_sectionKey": SECTION_KEY,
                               "_rootSectionObject": ref(section_object), "_shouldDeactivateSection": True,
                               "_rootSectionRect": ref(section_object), "_bottomButtonsRoot": ref(bottom_id),
                               "_disableButtonsAtSkinsUnlocked": True, "_shopSubsections": subsections,
                               "_shopButtonTemplate": CELL, "_shopSubsectionTemplate": SUBSECTION,
                               "_subsectionsRoot": ref(subsections_root), "_finishUnlockImpact": 1,
                               "_finishUnlockSound": "Audio/Units/Coin pickup",
                               "_unlockRandomButtons": [ref(random_component), ref(video_component)],
                               "_searchRandomButtonInfo": {"SearchesCount": 10, "TimeBetweenSwitch": 0.07,
                                                           "IncreaseTimeDelta": 0.03},
                               "_findRandomImpact": 3, "_findRandomSound": "Audio/Units/Button click"}],
               "children": [stack]}
    return {"root": {
        "id": 1, "name": "ShopScreen", "layer": "UI", "transform": rect((0, 0), (1, 1)),
        "components": [{"type": "Canvas", "id": 2, "overrideSorting": True, "sortingOrder": 0},
                       {"type": "GraphicRaycaster", "id": 3}, {"type": "CanvasGroup", "id": 5},
                       {"type": "ShopScreen", "id": 4, "screenCanvas": ref(2), "raycaster": ref(3),
                        "_sections": [ref(section_id)], "_startSectionIndex": 0, "_switchSectionRight": ref(right_id),
                        "_switchSectionLeft": ref(left_id), "_closeButton": ref(close_id),
                        "_sectionChangeImpl": {"type": "DummyShopSectionChangeImpl"},
                        "_currentSectionHeader": ref(header_universal)}],
        "children": [header, left, right, close, section, bottom]}}


# --- the preview stage --------------------------------------------------------------------------

STAGE = (200, 0, 0)


def stage():
    """The Shop state's object: three crowd members on a podium far from the levels, filmed by
    their own camera into the band above the shop's grid, with their own light."""
    from make_levels import MEMBER, inline_character
    from pack_build import Ids as counter, mesh
    ids = counter()
    root, entity, stage_id = ids(), ids(), ids()
    characters, refs = [], []
    for i, x in enumerate((-1.3, 0, 1.3)):
        o, _ = inline_character(ids, MEMBER, "Preview%d" % (i + 1), (x, 0, 0), rot=quat_y(180), team=2)
        refs.append(ref(next(c["id"] for c in o["components"] if c["type"] == "CustomCharacter")))
        characters.append(o)
    podium = obj(ids, "Podium", mesh(ids, "Cylinder", "Materials/Level/Floor"), pos=(0, -0.1, 0), scale=(4.6, 0.1, 1.6))
    # Looking straight ahead from below, so the figures stand in the band above the grid (y 0.70-0.86).
    camera = obj(ids, "Camera", [{"type": "Camera", "id": ids(), "fieldOfView": 40, "clearFlags": 2,
                                  "backgroundColor": color(0.78, 0.86, 0.96), "depth": 1}],
                 pos=(0, -2.46, -16.5))
    light = obj(ids, "Light", [{"type": "Light", "id": ids(), "lightType": 1, "intensity": 1.1, "color": color(1, 0.97, 0.92)}],
                rot={"x": 0.3696, "y": -0.2391, "z": 0.0990, "w": 0.8924})
    stage_object = obj(ids, "Stage", [], [camera, light, podium] + characters, active=False, oid=stage_id)
    made = obj(ids, "ShopGameStateEntity", [{"type": "ShopGameStateEntity", "id": entity, "_stateObject": ref(stage_id),
                                             "_gameState": SHOP_STATE, "_characters": refs}],
               [stage_object], pos=STAGE, oid=root)
    save_json(os.path.join(PREFABS, "ShopGameStateEntity.prefab.json"), {"root": made})


# --- the menu button ----------------------------------------------------------------------------

def drop(root, names):
    root["children"] = [ch for ch in root.get("children", []) if ch.get("name") not in names]


def menu(data, root, ids):
    """The shop's button in its slot of the small-buttons row, with its badge."""
    drop(root, MENU_ADDED)
    button_id, _, made = button(ids, "ShopButton", "Shop/MenuButton", rect((0.74, 0.39), (0.96, 0.46)), GREEN, 40)
    badge_id = ids()
    badge = {"id": badge_id, "name": "Badge", "layer": "UI", "active": False,
             "transform": rect((1, 1), (1, 1), (44, 44), (-18, -18)),
             "components": [{"type": "Image", "id": ids(), "color": RED, "raycastTarget": False}],
             "children": [plain_text(ids, "Label", "!", rect((0, 0), (1, 1)), 32, WHITE)]}
    switch_id = ids()
    made["components"] += [
        {"type": "SwitchableUiGoElement", "id": switch_id,
         "_sceneObjectsSwitcher": {"enabledSceneObjects": [ref(badge_id)], "disabledSceneObjects": []}},
        {"type": "SkinShopButtonNotificationController", "id": ids(), "button": ref(button_id), "_type": "ShopScreen",
         "_notificationImage": ref(switch_id)},
        {"type": "ChangeGameStateButton", "id": ids(), "_button": ref(button_id), "_switchState": SHOP_STATE}]
    made["children"].append(badge)
    root["children"].append(made)


GUIDS = os.path.join(ROOT, "StreamingAssets", "guids")
SCREEN_PATH = "Assets/Resources/Screens/ShopScreen.prefab"


def with_currencies():
    """The shop shows the currency panels (the universal screen) like the menu: its GUID (made
    here the way make_screens lists screens) joins the screens manager's list of them."""
    with open(GUIDS, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    by_path = {line[32:]: line[:32] for line in lines}
    if SCREEN_PATH not in by_path:
        used = {int(line[:32], 16) for line in lines}
        value = 0x100
        while value in used:
            value += 1
        by_path[SCREEN_PATH] = "%032x" % value
        lines.append(by_path[SCREEN_PATH] + SCREEN_PATH)
        with open(GUIDS, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    path = os.path.join(PREFABS, "ScreensManager.prefab.json")
    with open(path, encoding="utf-8") as f:
        manager = json.load(f)
    for c in manager["root"]["components"]:
        if c["type"] == "ScreensManager":
            listed = c.setdefault("screensAssetsWithUniversalScreen", [])
            if {"AssetGuid": by_path[SCREEN_PATH]} not in listed:
                listed.append({"AssetGuid": by_path[SCREEN_PATH]})
    save_json(path, manager)


def build():
    write_sprites()
    write_configs()
    cell_template()
    subsection_template()
    save_json(os.path.join(SCREENS, "ShopScreen.prefab.json"), shop_screen())
    stage()
    with_currencies()
    make_settings.add_terms(TERMS)


def patch_screens(patch):
    patch("MenuScreen", menu, replaces_added=False)
