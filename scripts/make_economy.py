#!/usr/bin/env python3
"""Writes the economy's part of the content pack: the currency icons and configurations, the
currency rewards with their display element, the prices, the spend button, the premium panel of
the universal screen (with the coin icon on the main panel), and the economy fixture screen.

The display element (Screens/Parts/RewardElement) and the spend button (Screens/Parts/SpendButton)
are the templates the meta screens build on; until they land, Screens/Fixtures/EconomyFixture
shows both (tests/economy/EconomyPackTest.cpp boots the pack and drives it).

Run from the repository root: python3 scripts/make_economy.py. Running it again writes the same
files.
"""

import json
import math
import os

from make_screens import FONT, Ids, rect, write_png
from pack_json import max_id, save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RESOURCES = os.path.join(ROOT, "Resources")
SCREENS = os.path.join(RESOURCES, "Screens")
CURRENCIES = os.path.join(RESOURCES, "Configs", "Currencies")
REWARDS = os.path.join(RESOURCES, "Configs", "Rewards")
PRICES = os.path.join(RESOURCES, "Configs", "Prices")
# A texture and its sprite are loaded by path without the extension: separate folders.
TEXTURES = os.path.join(RESOURCES, "Textures", "Currencies")
SPRITES = os.path.join(RESOURCES, "Sprites", "Currencies")

WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
GREEN = {"r": 0.16, "g": 0.7, "b": 0.36, "a": 1}
GREY = {"r": 0.45, "g": 0.47, "b": 0.5, "a": 1}
PANEL = {"r": 0, "g": 0, "b": 0, "a": 0.45}


# --- icons ------------------------------------------------------------------------------------

def coin(x, y):
    px, py = x + 0.5 - 48, y + 0.5 - 48
    r = math.hypot(px, py)
    if r > 44:
        return (0, 0, 0, 0)
    if r > 36:
        return (214, 150, 30, 255)
    # A raised star-less face: lighter towards the top left.
    shade = int(30 * (-(px + py) / 72))
    return (min(255, 250 + shade), min(255, 200 + shade), 60, 255)


def gem(x, y):
    px, py = x + 0.5 - 48, y + 0.5
    # A cut stone: a flat crown over a pointed pavilion.
    if 18 <= py <= 38 and abs(px) <= 22 + (py - 18):
        return (200, 120, 255, 255) if px < 0 else (160, 80, 230, 255)
    if 38 < py <= 84 and abs(px) <= 42 * (84 - py) / 46:
        return (140, 60, 210, 255) if px < 0 else (110, 40, 180, 255)
    return (0, 0, 0, 0)


def key(x, y):
    px, py = x + 0.5, y + 0.5
    ring = 10 <= math.hypot(px - 30, py - 48) <= 22
    shaft = 48 <= px <= 88 and 43 <= py <= 53
    teeth = (70 <= px <= 76 or 80 <= px <= 88) and 53 <= py <= 66
    return (120, 200, 255, 255) if ring or shaft or teeth else (0, 0, 0, 0)


ICONS = {"Main": coin, "Premium": gem, "Keys": key}


def write_icons():
    os.makedirs(TEXTURES, exist_ok=True)
    os.makedirs(SPRITES, exist_ok=True)
    for name, pixel in ICONS.items():
        write_png(os.path.join(TEXTURES, name + ".png"), 96, 96, pixel)
        save_json(os.path.join(SPRITES, name + ".sprite.json"),
                  {"texture": "Textures/Currencies/" + name, "rect": {"x": 0, "y": 0, "width": 96, "height": 96},
                   "pivot": [0.5, 0.5], "pixelsPerUnit": 100})


def icon(name):
    return "Sprites/Currencies/" + name


# --- currencies and rewards -------------------------------------------------------------------

# Currency configuration name, start balance, icon, default reward (file name), reward kind.
CURRENCY_TABLE = [("Main currency", 0, "Main", "Main currency reward", "MainCurrencyRewardSO"),
                  ("Premium currency", 0, "Premium", "Premium currency reward", "PremiumCurrencyRewardSO"),
                  ("Keys currency", 0, "Keys", "Key reward", "KeysCurrencyReward")]


def write_currencies():
    os.makedirs(REWARDS, exist_ok=True)
    for config, start, icon_name, reward, kind in CURRENCY_TABLE:
        save_json(os.path.join(CURRENCIES, config + ".asset.json"),
                  {"type": "CurrencyDataConfig", "name": config, "defaultValue": start, "sprite": icon(icon_name),
                   "DefaultReward": "Configs/Rewards/" + reward})
        save_json(os.path.join(REWARDS, reward + ".asset.json"),
                  {"type": kind, "name": reward, "amountToAdd": 1, "_sprite": icon(icon_name),
                   "_uiElement": "Screens/Parts/RewardElement"})


def write_prices():
    os.makedirs(PRICES, exist_ok=True)
    prices = {
        "Upgrade price": {"type": "SpendMainValueSettingsBase", "_spendValue": 100},
        "Premium price": {"type": "SpendPremiumValueSettings", "_spendValue": 10},
        "Keys price": {"type": "KeysCurrencySpendSettings", "_spendValue": 1},
        "Video price": {"type": "SpendForAdSettings", "_placement": "free_reward_for_ad"},
        "Random unlock price": {"type": "IncreasedSpendMainValueSettings", "_mainCurrencyValue": 100,
                                "_increaseDeltaValue": 50},
        "Video and coins price": {"type": "GroupSpendValueSettings", "_spendValue": 100,
                                  "_spends": ["Configs/Prices/Upgrade price", "Configs/Prices/Video price"]},
    }
    for name, body in prices.items():
        save_json(os.path.join(PRICES, name + ".asset.json"), dict({"name": name}, **body))


# --- the display element and the spend button ---------------------------------------------------

def reward_element(ids, anchor=((0.5, 0.5), (0.5, 0.5)), pos=(0, 0)):
    """The icon, the amount below it and a frame that stays while the reward waits to be collected.
    Its currency extension flies the coins into the universal screen's panel."""
    root_id, icon_id, image_id, amount_id, text_id, universal_id, frame_id = (ids() for _ in range(7))
    return {"id": root_id, "name": "RewardElement", "layer": "UI",
            "transform": rect(anchor[0], anchor[1], (260, 300), pos),
            "components": [{"type": "RewardUIElementBase", "id": ids(), "_rewardImage": {"ref": image_id},
                            "_rewardText": {"ref": universal_id},
                            "_collectSwitcher": {"enabledSceneObjects": [{"ref": frame_id}]},
                            "_valueRoundType": 0,
                            "_exts": [{"type": "CurrencyRewardUiExt", "_countType": 1,
                                       "_reward2FlyCount": {"keys": [{"time": 0, "value": 1},
                                                                     {"time": 100, "value": 8}]}}]}],
            "children": [{"id": frame_id, "name": "Frame", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                          "components": [{"type": "Image", "id": ids(), "color": PANEL, "raycastTarget": False}]},
                         {"id": icon_id, "name": "Icon", "layer": "UI",
                          "transform": rect((0.5, 1), (0.5, 1), (180, 180), (0, -115)),
                          "components": [{"type": "Image", "id": image_id, "color": WHITE, "raycastTarget": False,
                                          "preserveAspect": True}]},
                         {"id": amount_id, "name": "Amount", "layer": "UI",
                          "transform": rect((0, 0), (1, 0), (-20, 80), (0, 50)),
                          "components": [{"type": "Text", "id": text_id, "text": "", "font": FONT, "fontSize": 56,
                                          "alignment": 4, "raycastTarget": False, "color": WHITE},
                                         {"type": "TextUniversal", "id": universal_id, "_text": {"ref": text_id}}]}]}


def spend_button(ids, price, anchor=((0.5, 0.5), (0.5, 0.5)), pos=(0, 0)):
    """Green while the price can be paid, grey while not; the price's icon and text."""
    root_id, image_id, button_id, switch_id = ids(), ids(), ids(), ids()
    icon_image, text_id, universal_id = ids(), ids(), ids()
    return {"id": root_id, "name": "SpendButton", "layer": "UI",
            "transform": rect(anchor[0], anchor[1], (420, 140), pos),
            "components": [{"type": "Image", "id": image_id, "color": GREEN},
                           {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}},
                           {"type": "SwitchableUiImageElement", "id": switch_id, "_image": {"ref": image_id},
                            "_type": 1, "_enableColor": GREEN, "_disableColor": GREY},
                           {"type": "SpendButton", "id": ids(), "button": {"ref": button_id},
                            "_spendText": {"ref": universal_id}, "_switchable": {"ref": switch_id},
                            "_spendSettings": price, "_spendImage": {"ref": icon_image}}],
            "children": [{"id": ids(), "name": "Icon", "layer": "UI",
                          "transform": rect((0, 0.5), (0, 0.5), (90, 90), (75, 0)),
                          "components": [{"type": "Image", "id": icon_image, "color": WHITE, "raycastTarget": False,
                                          "sprite": icon("Main"), "preserveAspect": True}]},
                         {"id": ids(), "name": "Label", "layer": "UI",
                          "transform": rect((0, 0), (1, 1), (-150, 0), (60, 0)),
                          "components": [{"type": "Text", "id": text_id, "text": "", "font": FONT, "fontSize": 60,
                                          "alignment": 4, "raycastTarget": False, "color": WHITE},
                                         {"type": "TextUniversal", "id": universal_id, "_text": {"ref": text_id}}]}]}


def write_parts():
    save_json(os.path.join(SCREENS, "Parts", "RewardElement.prefab.json"), {"root": reward_element(Ids(0))})
    save_json(os.path.join(SCREENS, "Parts", "SpendButton.prefab.json"),
              {"root": spend_button(Ids(0), "Configs/Prices/Upgrade price")})


def write_fixture():
    """A reward display element above a spend button over a dimmed screen: drawn above the screens
    and below the universal screen, so the coins fly over it into the panels."""
    ids = Ids(0)
    root = {"id": ids(), "name": "EconomyFixture", "layer": "UI", "transform": rect((0, 0), (1, 1)),
            "components": [{"type": "Canvas", "id": ids(), "overrideSorting": True, "sortingOrder": 4},
                           {"type": "GraphicRaycaster", "id": ids()},
                           {"type": "Image", "id": ids(), "color": {"r": 0, "g": 0, "b": 0, "a": 0.55}}],
            "children": [reward_element(ids, ((0.5, 0.58), (0.5, 0.58))),
                         spend_button(ids, "Configs/Prices/Upgrade price", ((0.5, 0.36), (0.5, 0.36)))]}
    os.makedirs(os.path.join(SCREENS, "Fixtures"), exist_ok=True)
    save_json(os.path.join(SCREENS, "Fixtures", "EconomyFixture.prefab.json"), {"root": root})


# --- the universal screen: the premium panel, the coin icon ---------------------------------------

def find(o, name):
    for ch in o.get("children", []):
        if ch["name"] == name:
            return ch
    raise SystemExit("%s has no child %s" % (o["name"], name))


def patch_universal_screen():
    """The premium panel between the keys (left) and the main currency (right), where premium
    prices are shown; the main panel's icon becomes the coin."""
    path = os.path.join(SCREENS, "CommonUniversalScreen.prefab.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    root = data["root"]
    root["children"] = [ch for ch in root["children"] if ch["name"] != "PremiumPanel"]
    screen = next(c for c in root["components"] if c["type"] == "CommonUniversalScreen")
    screen["_currencyInfos"] = [i for i in screen["_currencyInfos"] if i["Type"] != "Premium"]
    main_icon = find(find(root, "MainPanel"), "Icon")
    main_icon["components"][0].update({"color": WHITE, "sprite": icon("Main"), "preserveAspect": True})
    flights = find(root, "Flights")["id"]

    ids = Ids(max_id(root) + 100)
    panel_id, controller_id, fly_id, icon_id, text_id, universal_id = (ids() for _ in range(6))
    panel = {"id": panel_id, "name": "PremiumPanel", "layer": "UI",
             "transform": dict(rect((1, 1), (1, 1), (280, 100), (-370, -40)), pivot=[1, 1]),
             "components": [{"type": "Image", "id": ids(), "color": PANEL, "raycastTarget": False},
                            {"type": "CurrencyTextualUiController", "id": controller_id,
                             "_infoReward": "Configs/Rewards/Premium currency reward",
                             "_animationController": {"ref": fly_id}, "_root": {"ref": panel_id},
                             "_currencyText": {"ref": universal_id}},
                            {"type": "CurrencyCustomFlyAnimationController", "id": fly_id,
                             "_spawnCurrencyRoot": {"ref": flights},
                             "_animationInfo": "Configs/Currencies/Main currency fly",
                             "_targetCurrencyPoint": {"ref": icon_id}}],
             "children": [{"id": icon_id, "name": "Icon", "layer": "UI",
                           "transform": rect((0, 0.5), (0, 0.5), (80, 80), (50, 0)),
                           "components": [{"type": "Image", "id": ids(), "color": WHITE, "raycastTarget": False,
                                           "sprite": icon("Premium"), "preserveAspect": True}]},
                          {"id": ids(), "name": "Amount", "layer": "UI",
                           "transform": rect((0, 0), (1, 1), (-110, 0), (45, 0)),
                           "components": [{"type": "Text", "id": text_id, "font": "Fonts/DejaVuSans", "fontSize": 44,
                                           "alignment": 5, "color": WHITE, "raycastTarget": False},
                                          {"type": "TextUniversal", "id": universal_id, "_text": {"ref": text_id}}]}]}
    # Before the flights, so the flying coins pass over it.
    at = root["children"].index(find(root, "Flights"))
    root["children"].insert(at, panel)
    screen["_currencyInfos"].append({"Type": "Premium", "UiController": {"ref": controller_id}})
    save_json(path, data)


def main():
    write_icons()
    write_currencies()
    write_prices()
    write_parts()
    write_fixture()
    patch_universal_screen()


if __name__ == "__main__":
    main()
