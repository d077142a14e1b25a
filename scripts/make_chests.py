#!/usr/bin/env python3
"""The chests of the content pack: the chest room, the chest popup and where a player meets them.

- Each won level pays a key (the win screen shows "+1" beside the coins of the level).
- Back on the menu after a level, the chest room opens by itself when the keys suffice (three):
  entering spends every key; nine chests, three of them opened by the keys, three more for each
  of two videos; the best prize (a golden suit, then a big pile of coins once the suit is owned)
  hides in the last set and is shown in advance.
- A chest won in the room is opened in the chest popup: the chest drops in, opens on a tap (or
  for a video), the won rewards fly out into two rows and land in the balance.
- The menu's "Chests" button opens the chest popup too, after a video.

Writes the popups, their parts (the room's chest, the key mark, the popup's chest), the animator
controllers, the rewards and settings, the pictures (coins, key, chest, the chest's base and lid,
the suit) and every term in the English, German and Hebrew tables. Laid out for a 1080x1920
portrait screen by anchors. Run through scripts/make_screens.py; running it again writes the
same files.
"""

import json
import math
import os

import make_meta
import make_settings
from make_meta import plain_text, popup_root, write_png
from make_settings import rect
from pack_json import save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RESOURCES = os.path.join(ROOT, "Resources")
SCREENS = os.path.join(RESOURCES, "Screens")
CONFIGS = os.path.join(RESOURCES, "Configs", "Chests")
REWARDS = os.path.join(CONFIGS, "Rewards")
SPRITES = os.path.join(RESOURCES, "Sprites", "Chests")
TEXTURES = os.path.join(RESOURCES, "Textures", "Chests")
ANIMATORS = os.path.join(RESOURCES, "Animators", "Chests")
GAME_SCENE = os.path.join(ROOT, "Scenes", "Game.scene.json")
FONT = "Fonts/DejaVuSans-Bold"
DARK = {"r": 0.1, "g": 0.12, "b": 0.2, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
CLEAR = {"r": 1, "g": 1, "b": 1, "a": 0}
PANEL = {"r": 0.93, "g": 0.94, "b": 0.97, "a": 1}
GREEN = {"r": 0.16, "g": 0.7, "b": 0.36, "a": 1}
BLUE = {"r": 0.25, "g": 0.55, "b": 0.95, "a": 1}
GOLD = {"r": 0.98, "g": 0.78, "b": 0.2, "a": 1}
BROWN = {"r": 0.55, "g": 0.33, "b": 0.16, "a": 1}
SOFT_GOLD = {"r": 1, "g": 0.9, "b": 0.6, "a": 1}
MARK_OFF = {"r": 0.55, "g": 0.57, "b": 0.62, "a": 0.45}

TERMS = {
    "English": {"Chests/Title": "Chest room", "Chests/Best": "Best prize", "Chests/TapHint": "Tap a chest",
                "Chests/More": "\u25b6 More chests", "Chests/NoThanks": "No thanks", "Chests/Continue": "Continue",
                "Chests/MenuButton": "\u25b6 Chest", "Chests/GoldSkin": "Golden suit",
                "ChestPopup/Title": "Treasure chest", "ChestPopup/Open": "Open", "ChestPopup/OpenForAd": "\u25b6 Open",
                "ChestPopup/Skip": "Skip", "ChestPopup/Opening": "Opening\u2026", "ChestPopup/Done": "Collected!"},
    "German": {"Chests/Title": "Truhenraum", "Chests/Best": "Hauptpreis", "Chests/TapHint": "Tippe auf eine Truhe",
               "Chests/More": "\u25b6 Mehr Truhen", "Chests/NoThanks": "Nein danke", "Chests/Continue": "Weiter",
               "Chests/MenuButton": "\u25b6 Truhe", "Chests/GoldSkin": "Goldanzug",
               "ChestPopup/Title": "Schatztruhe", "ChestPopup/Open": "Öffnen", "ChestPopup/OpenForAd": "\u25b6 Öffnen",
               "ChestPopup/Skip": "Überspringen", "ChestPopup/Opening": "Öffnet\u2026", "ChestPopup/Done": "Eingesammelt!"},
    "Hebrew": {"Chests/Title": "חדר התיבות", "Chests/Best": "הפרס הגדול", "Chests/TapHint": "הקישו על תיבה",
               "Chests/More": "\u25b6 עוד תיבות", "Chests/NoThanks": "לא תודה", "Chests/Continue": "המשך",
               "Chests/MenuButton": "\u25b6 תיבה", "Chests/GoldSkin": "חליפת זהב",
               "ChestPopup/Title": "תיבת אוצר", "ChestPopup/Open": "פתחו", "ChestPopup/OpenForAd": "\u25b6 פתחו",
               "ChestPopup/Skip": "דלגו", "ChestPopup/Opening": "נפתחת\u2026", "ChestPopup/Done": "נאסף!"},
}

# Children this script adds to the pack's own screens; replaced on every run.
MENU_ADDED = {"ChestsButton"}
WIN_ADDED = {"KeyReward"}
ADDED = MENU_ADDED | WIN_ADDED

# ChestPopupState flags.
CLOSED, OPENING, REWARDING, CLOSED_REPEAT, FINISH = 1, 2, 4, 8, 16


def Ids(start):
    from make_screens import Ids as counter
    return counter(start)


def text(ids, name, term, transform, size, colour=DARK):
    """A text shown through the localisation, written in English as it stands in the file."""
    made = make_meta.text(ids, name, term, transform, size, colour)
    made["components"][0]["text"] = TERMS["English"][term]
    return made


def button(ids, name, term, transform, colour, size=44):
    button_id, label_id, made = make_meta.button(ids, name, term, transform, colour, size)
    made["children"][0]["components"][0]["text"] = TERMS["English"][term]
    return button_id, made


def image(ids, name, transform, sprite, colour=WHITE, image_id=None):
    return {"id": ids(), "name": name, "layer": "UI", "transform": transform,
            "components": [{"type": "Image", "id": image_id or ids(), "color": colour, "raycastTarget": False,
                            "sprite": sprite, "preserveAspect": True}]}


# --- pictures -----------------------------------------------------------------------------------

def sprite_file(name, width, height, pivot=(0.5, 0.5)):
    save_json(os.path.join(SPRITES, name + ".sprite.json"),
              {"texture": "Textures/Chests/" + name, "rect": {"x": 0, "y": 0, "width": width, "height": height},
               "pivot": list(pivot), "pixelsPerUnit": 100})


def inside_rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


WOOD, WOOD_DARK, METAL, METAL_DARK = (150, 90, 42), (110, 62, 28), (245, 196, 60), (196, 140, 30)


def chest_body(px, py, w, h, top):
    """The box of a chest from y = top down to h: wood with two gold bands and a rim."""
    if not inside_rounded(px, py, 4, top, w - 4, h - 4, 10):
        return None
    if py < top + 10 or py > h - 16:
        return METAL_DARK + (255,)
    band = abs(px - w * 0.22) < w * 0.04 or abs(px - w * 0.78) < w * 0.04
    if band:
        return METAL + (255,)
    plank = int((py - top) / ((h - top) / 3)) % 2
    return (WOOD if plank == 0 else WOOD_DARK) + (255,)


def chest_lid(px, py, w, h):
    """A rounded lid filling the picture: gold rim, two bands."""
    if not inside_rounded(px, py, 4, 4, w - 4, h + 40, min(w, h) * 0.45):
        return None
    if py > h - 12:
        return METAL_DARK + (255,)
    if abs(px - w * 0.22) < w * 0.04 or abs(px - w * 0.78) < w * 0.04:
        return METAL + (255,)
    return (WOOD if py < h * 0.5 else WOOD_DARK) + (255,)


def lock_plate(px, py, cx, cy, s):
    if abs(px - cx) <= s and abs(py - cy) <= s * 1.3:
        keyhole = (px - cx) ** 2 + (py - cy + s * 0.3) ** 2 <= (s * 0.3) ** 2 or (
            abs(px - cx) <= s * 0.12 and cy - s * 0.3 <= py <= cy + s * 0.6)
        return (60, 40, 20, 255) if keyhole else METAL + (255,)
    return None


def closed_chest(x, y):
    px, py = x + 0.5, y + 0.5
    w, h = 200, 170
    for colour in (lock_plate(px, py, w / 2, 70, 14),):
        if colour:
            return colour
    if py < 66:
        return chest_lid(px, py, w, 66) or (0, 0, 0, 0)
    return chest_body(px, py, w, h, 60) or (0, 0, 0, 0)


def chest_base(x, y):
    px, py = x + 0.5, y + 0.5
    plate = lock_plate(px, py, 200, 40, 22)
    return plate or chest_body(px, py, 400, 220, 4) or (0, 0, 0, 0)


def chest_lid_picture(x, y):
    return chest_lid(x + 0.5, y + 0.5, 400, 150) or (0, 0, 0, 0)


def coins(x, y):
    """Three coins, a pile: the front one whole, two behind it."""
    px, py = x + 0.5, y + 0.5
    for cx, cy in ((64, 84), (40, 56), (88, 52)):
        d = math.hypot(px - cx, (py - cy) * 1.15)
        if d <= 34:
            if d > 27:
                return (214, 150, 30, 255)
            shade = int(25 * (-(px - cx + py - cy) / 50))
            return (min(255, 250 + shade), min(255, 205 + shade), 60, 255)
    return (0, 0, 0, 0)


def gold_key(x, y):
    px, py = x + 0.5, y + 0.5
    ring = 14 <= math.hypot(px - 38, py - 64) <= 30
    shaft = 62 <= px <= 118 and 57 <= py <= 71
    teeth = (92 <= px <= 100 or 106 <= px <= 118) and 71 <= py <= 88
    return METAL + (255,) if ring or shaft or teeth else (0, 0, 0, 0)


def gold_suit(x, y):
    """A figure in gold: the head, the body and a star on the chest."""
    px, py = x + 0.5, y + 0.5
    head = (px - 64) ** 2 + (py - 32) ** 2 <= 22 ** 2
    body = inside_rounded(px, py, 28, 60, 100, 124, 20)
    if not (head or body):
        return (0, 0, 0, 0)
    star = body and abs(px - 64) + abs(py - 90) * 0.8 <= 12
    return (255, 250, 220, 255) if star else (235, 180, 40, 255)


def write_sprites():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    for name, width, height, pixel, pivot in (
            ("Chest", 200, 170, closed_chest, (0.5, 0.5)), ("ChestBase", 400, 220, chest_base, (0.5, 0.5)),
            ("ChestLid", 400, 150, chest_lid_picture, (0.5, 0.5)), ("Coins", 128, 128, coins, (0.5, 0.5)),
            ("Key", 128, 128, gold_key, (0.5, 0.5)), ("GoldSuit", 128, 128, gold_suit, (0.5, 0.5))):
        write_png(os.path.join(TEXTURES, name + ".png"), width, height, pixel)
        sprite_file(name, width, height, pivot)


def sprite(name):
    return "Sprites/Chests/" + name


# --- animator controllers -----------------------------------------------------------------------

def curve(path, prop, pairs):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in pairs]}


def hold(path, prop, value, length):
    return curve(path, prop, [(0, value), (length, value)])


def scale(path, pairs):
    return [curve(path, "localScale.%s" % a, pairs) for a in "xy"]


def write_animators():
    """The room's chest pops in on "Show" and shakes open on "Open"; the popup's chest drops in,
    lifts its lid on "Open" (raising "ChestOpened" with the lid up) and shuts it on "Close"."""
    os.makedirs(ANIMATORS, exist_ok=True)
    hidden = {"name": "Hidden", "length": 1, "loop": True, "curves": scale("Chest", [(0, 0), (1, 0)])}
    idle = {"name": "Idle", "length": 1, "loop": True,
            "curves": scale("Chest", [(0, 1), (1, 1)]) + [hold("Chest", "localEulerAngles.z", 0, 1)]}
    appear = {"name": "Appear", "length": 0.3, "loop": False,
              "curves": scale("Chest", [(0, 0), (0.2, 1.15), (0.3, 1)])}
    shake = [0, 10, -10, 8, -8, 4, 0]
    open_clip = {"name": "Open", "length": 0.35, "loop": False,
                 "curves": [curve("Chest", "localEulerAngles.z", [(round(0.3 * i / 6, 4), v) for i, v in enumerate(shake)]
                                  + [(0.35, 0)])] + scale("Chest", [(0, 1), (0.25, 1.25), (0.35, 1)])}
    back = {"hasExitTime": True, "exitTime": 1.0, "duration": 0}
    save_json(os.path.join(ANIMATORS, "RoomChest.controller.json"), {
        "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Open", "type": "Trigger"}],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": hidden, "transitions": []},
                   {"name": "Idle", "clip": idle, "transitions": []},
                   {"name": "Appear", "clip": appear, "transitions": [dict(back, to="Idle")]},
                   {"name": "Open", "clip": open_clip, "transitions": [dict(back, to="Idle")]}],
        "anyState": [{"to": "Appear", "conditions": [{"parameter": "Show", "mode": "If"}], "duration": 0,
                      "canTransitionToSelf": False},
                     {"to": "Open", "conditions": [{"parameter": "Open", "mode": "If"}], "duration": 0,
                      "canTransitionToSelf": False}]})

    drop = {"name": "Drop", "length": 0.45, "loop": False,
            "curves": scale("Body", [(0, 0.2), (0.3, 1.12), (0.45, 1)]) +
                      [curve("Body", "localEulerAngles.z", [(0, -12), (0.3, 4), (0.45, 0)]), hold("Body/Lid", "localEulerAngles.z", 0, 0.45)]}
    rest = {"name": "Idle", "length": 1, "loop": True,
            "curves": scale("Body", [(0, 1), (1, 1)]) + [hold("Body", "localEulerAngles.z", 0, 1),
                                                         hold("Body/Lid", "localEulerAngles.z", 0, 1)]}
    open_length = 0.6
    lid_open = 38
    opening = {"name": "Open", "length": open_length, "loop": False,
               "events": [{"time": open_length, "function": "ChestOpened"}],
               "curves": [curve("Body", "localEulerAngles.z", [(0, 0), (0.08, 5), (0.16, -5), (0.24, 3), (0.32, 0)]),
                          curve("Body/Lid", "localEulerAngles.z", [(0, 0), (0.32, 0), (open_length, lid_open)])]
                         + scale("Body", [(0, 1), (0.32, 1.06), (open_length, 1)])}
    opened = {"name": "Opened", "length": 1, "loop": True, "curves": [hold("Body/Lid", "localEulerAngles.z", lid_open, 1)]}
    closing = {"name": "Close", "length": 0.3, "loop": False,
               "curves": [curve("Body/Lid", "localEulerAngles.z", [(0, lid_open), (0.3, 0)])]}
    save_json(os.path.join(ANIMATORS, "RewardChest.controller.json"), {
        "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Trigger"}],
        "defaultState": "Drop",
        "states": [{"name": "Drop", "clip": drop, "transitions": [dict(back, to="Idle")]},
                   {"name": "Idle", "clip": rest, "transitions": [
                       {"to": "Open", "conditions": [{"parameter": "Open", "mode": "If"}], "duration": 0}]},
                   {"name": "Open", "clip": opening, "transitions": [dict(back, to="Opened")]},
                   {"name": "Opened", "clip": opened, "transitions": [
                       {"to": "Close", "conditions": [{"parameter": "Close", "mode": "If"}], "duration": 0}]},
                   {"name": "Close", "clip": closing, "transitions": [dict(back, to="Idle")]}]})


# --- rewards and settings -----------------------------------------------------------------------

ELEMENT = "Screens/Parts/RewardElement"


def reward_path(name):
    return "Configs/Chests/Rewards/" + name


def write_rewards():
    os.makedirs(REWARDS, exist_ok=True)
    coin_rewards = {"Coins 25": 25, "Coins 50": 50, "Coins 100": 100, "Big coins": 500}
    for name, amount in coin_rewards.items():
        save_json(os.path.join(REWARDS, name + ".asset.json"),
                  {"type": "MainCurrencyRewardSO", "name": name, "amountToAdd": amount,
                   "_sprite": sprite("Coins"), "_uiElement": ELEMENT})
    save_json(os.path.join(REWARDS, "Key.asset.json"),
              {"type": "KeysCurrencyReward", "name": "Key", "amountToAdd": 1, "_sprite": sprite("Key"),
               "_uiElement": ELEMENT})
    # The suit is the skins family's golden skin (its look comes from the family's configuration);
    # the chest room gives it as a prize without its premium price.
    save_json(os.path.join(REWARDS, "Gold suit.asset.json"),
              {"type": "DefaultSkinReward", "name": "Gold suit", "_sprite": sprite("GoldSuit"), "_uiElement": ELEMENT,
               "_skin": {"SkinId": "golden", "UnlockType": ""}, "_skinName": "Chests/GoldSkin",
               "_skinType": "default", "_skinRarity": "epic", "_inactiveSprite": sprite("GoldSuit"),
               "_skinGetInfos": [{"Type": 2, "Value": 0}]})
    for name, rewards in (("Chest common", ["Coins 25", "Coins 50", "Key"]), ("Chest best", ["Big coins"])):
        save_json(os.path.join(REWARDS, name + ".asset.json"),
                  {"type": "GroupRewardSO", "name": name, "_rewards": [reward_path(r) for r in rewards],
                   "_groupId": name, "CanCollect": True, "RewardType": "Group", "Text": name})
    save_json(os.path.join(REWARDS, "Chest.asset.json"), {
        "type": "ChestReward", "name": "Chest", "_chestId": "pack_chest", "_sprite": sprite("Chest"),
        "_uiElement": ELEMENT, "_chestSprite": sprite("Chest"), "_chestModel": "Screens/Parts/RewardChest",
        "_bestUiElement": ELEMENT, "_rewardsCount": {"Min": 2, "Max": 3}, "_disableBestReward": False,
        "_rewardsChanceInfos": [{"Chance": 90, "ChanceDelta": 0, "Rewards": reward_path("Chest common")},
                                {"Chance": 10, "ChanceDelta": 5, "Rewards": reward_path("Chest best")}]})
    save_json(os.path.join(CONFIGS, "ChestRoomSettings.asset.json"), {
        "type": "ChestRoomSettings", "name": "ChestRoomSettings",
        "BaseRewards": [reward_path(r) for r in ("Coins 25", "Coins 50", "Coins 100", "Key", "Chest")],
        "FirstPriorityBestRewards": [reward_path("Gold suit")],
        "InfinityCollectionBestRewards": [reward_path("Big coins")],
        "ShouldSpendAllCurrency": True, "CurrencyForOpenRoom": 3, "StartOpenSlotsCount": 3,
        "OpenSlotsCountPerAttempt": 3, "UnlockAttempts": 2, "BestRewardAttemptIndexMin": 2,
        "ClosedElementSprite": sprite("Chest"), "ShouldControlBanner": False, "ShouldUseNewSkin": True})


def list_settings():
    """The room's settings among the game's configurations (looked up by type)."""
    with open(GAME_SCENE, encoding="utf-8") as f:
        scene = json.load(f)

    def visit(o):
        for c in o.get("components", []):
            if "_gameConfigs" in c and "Configs/Chests/ChestRoomSettings" not in c["_gameConfigs"]:
                c["_gameConfigs"].append("Configs/Chests/ChestRoomSettings")
        for ch in o.get("children", []):
            visit(ch)
    for o in scene["roots"]:
        visit(o)
    save_json(GAME_SCENE, scene)


# --- the chest room -----------------------------------------------------------------------------

ROWS = [0.6, 0.43, 0.26]
COLUMNS = [0.2, 0.5, 0.8]


def room_chest(ids, index, column, row):
    """A chest of the room: the picture (closed, or the reward once opened), the coins' amount,
    a glow while opened."""
    root, image_id, button_id, chest_image, amount_id, amount_text, glow_id, animator_id = (ids() for _ in range(8))
    glow = {"id": glow_id, "name": "Glow", "layer": "UI", "active": False, "transform": rect((0, 0), (1, 1)),
            "components": [{"type": "Image", "id": ids(), "color": SOFT_GOLD, "raycastTarget": False}]}
    chest = image(ids, "Chest", rect((0.5, 0.5), (0.5, 0.5), (220, 190), (0, 14)), sprite("Chest"), image_id=chest_image)
    amount = plain_text(ids, "Amount", "0", rect((0, 0), (1, 0), (0, 64), (0, 34)), 52, DARK, amount_text)
    amount["id"] = amount_id
    amount["active"] = False
    return root, {
        "id": root, "name": "Chest%d" % (index + 1), "layer": "UI",
        "transform": rect((column, row), (column, row), (260, 250)),
        "components": [{"type": "Image", "id": image_id, "color": CLEAR},
                       {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}},
                       {"type": "Animator", "id": animator_id, "runtimeAnimatorController": "Animators/Chests/RoomChest"},
                       {"type": "ChestRoomElement3d", "id": ids(), "_button": {"ref": button_id},
                        "_text": {"ref": amount_text}, "_images": [{"ref": chest_image}],
                        "_openedElementsSwitcher": {"enabledSceneObjects": [{"ref": glow_id}], "disabledSceneObjects": []},
                        "_currencyRewardSwitcher": {"enabledSceneObjects": [{"ref": amount_id}], "disabledSceneObjects": []},
                        "_rewardTypeInfos": [{"RewardType": "Main", "OpenSound": "Audio/Units/Coin pickup"},
                                             {"RewardType": "Key", "OpenSound": "Audio/Units/Card pickup"}],
                        "_openSound": "Audio/Units/Door open", "_animator": {"ref": animator_id},
                        "_delayToHideAnimator": 0.3, "_showDelay": 0.06}],
        "children": [glow, chest, amount]}


def room_popup():
    ids = Ids(100)
    best_image, keys_row, keys_rect, mark_id, mark_switch, mark_image = ids(), ids(), ids(), ids(), ids(), ids()
    hint_id = ids()
    # The key mark copied once per chest that may still be opened; kept hidden as the template.
    mark = {"id": mark_id, "name": "KeyMark", "layer": "UI", "active": False,
            "transform": rect((0.5, 0.5), (0.5, 0.5), (100, 100)),
            "components": [{"type": "Image", "id": mark_image, "color": WHITE, "raycastTarget": False, "sprite": sprite("Key"),
                            "preserveAspect": True},
                           {"type": "SwitchableUiImageElement", "id": mark_switch, "_image": {"ref": mark_image},
                            "_type": 1, "_enableColor": WHITE, "_disableColor": MARK_OFF}]}
    keys = {"id": ids(), "name": "Keys", "layer": "UI", "transform": rect((0.1, 0.76), (0.9, 0.83), rect_id=keys_rect),
            "components": [{"type": "HorizontalLayoutGroup", "id": ids(), "spacing": 16, "childAlignment": 4,
                            "childForceExpandWidth": False, "childForceExpandHeight": False,
                            "childControlWidth": False, "childControlHeight": False},
                           {"type": "KeysRow", "id": keys_row, "_elementTemplate": {"ref": mark_switch},
                            "_createRoot": {"ref": keys_rect}}]}
    hint = text(ids, "Hint", "Chests/TapHint", rect((0.05, 0.7), (0.95, 0.76)), 44, DARK)
    hint["id"] = hint_id
    chests, chest_refs = [], []
    for i in range(9):
        ref, made = room_chest(ids, i, COLUMNS[i % 3], ROWS[i // 3])
        chest_refs.append(ref)
        chests.append(made)
    more_id, more = button(ids, "MoreButton", "Chests/More", rect((0.1, 0.5), (0.9, 1)), BLUE, 48)
    add_text = ids()
    more["children"].append(plain_text(ids, "AddKeys", "+3", rect((1, 0), (1, 1), (110, 0), (-70, 0)), 44, WHITE, add_text))
    more["children"][0]["transform"] = rect((0, 0), (1, 1), (-160, 0), (-40, 0))
    no_thanks_id, no_thanks = button(ids, "NoThanksButton", "Chests/NoThanks", rect((0.25, 0), (0.75, 0.4)), DARK, 40)
    group_id, delayed_id = ids(), ids()
    no_thanks["components"] += [{"type": "CanvasGroup", "id": group_id, "alpha": 0},
                                {"type": "DelayedShowUiElement", "id": delayed_id, "_isAutomaticControl": False,
                                 "_delayToShowButton": 1.2, "_durationToShowButton": 0.3, "_canvasGroup": {"ref": group_id}}]
    offer_id = ids()
    offer = {"id": offer_id, "name": "Offer", "layer": "UI", "active": False, "transform": rect((0.05, 0.03), (0.95, 0.17)),
             "children": [more, no_thanks]}
    continue_id, continue_button = button(ids, "ContinueButton", "Chests/Continue", rect((0.2, 0.05), (0.8, 0.14)), GREEN, 52)
    continue_button["active"] = False
    best_label = text(ids, "BestLabel", "Chests/Best", rect((0.08, 0.85), (0.6, 0.91)), 52, DARK)
    best = image(ids, "BestImage", rect((0.75, 0.88), (0.75, 0.88), (170, 170)), sprite("GoldSuit"), image_id=best_image)
    panel = {"id": ids(), "name": "Panel", "layer": "UI", "transform": rect((0.04, 0.1), (0.96, 0.92)),
             "components": [{"type": "Image", "id": ids(), "color": PANEL}],
             "children": [text(ids, "Title", "Chests/Title", rect((0.05, 0.92), (0.95, 0.99)), 68),
                          best_label, best, keys, mark, hint] + chests + [offer, continue_button]}
    return popup_root("ExampleChestRoomScreen", [
        {"type": "ExampleChestRoomScreen", "id": 5, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3},
         "_bestRewardImage": {"ref": best_image}, "_rewardedKeysButton": {"ref": more_id},
         "_noThanksButton": {"ref": no_thanks_id}, "_continueButton": {"ref": continue_id},
         "_noThanksShowUiElement": {"ref": delayed_id},
         "_chestRoomElements": [{"ref": ref + 0} for ref in chest_element_ids(chests)],
         "_hasRewardContinueElementsSwitcher": {"enabledSceneObjects": [{"ref": offer_id}], "disabledSceneObjects": []},
         "_noRewardContinueElementsSwitcher": {"enabledSceneObjects": [{"ref": continue_button["id"]}],
                                               "disabledSceneObjects": []},
         "_canSpendKeysSwitcher": {"enabledSceneObjects": [{"ref": hint_id}], "disabledSceneObjects": []},
         "_addKeysText": {"ref": add_text}, "_addKeysTextFormat": "+{0}", "_keys": {"ref": keys_row},
         "_shouldHideAfterComplete": True}], [panel])


def chest_element_ids(chests):
    return [next(c["id"] for c in chest["components"] if c["type"] == "ChestRoomElement3d") for chest in chests]


# --- the chest popup ----------------------------------------------------------------------------

def reward_chest():
    """The popup's chest: the body (dropped in, shaken) with its lid on a hinge at the back left,
    and the point the rewards fly out from."""
    ids = Ids(0)
    root, animator_id, spawn_rect = ids(), ids(), ids()
    lid = image(ids, "Lid", dict(rect((0.5, 1), (0.5, 1), (400, 150), (-190, -150)), pivot=[0.025, 0.1]), sprite("ChestLid"))
    base = image(ids, "Base", rect((0.5, 0), (0.5, 0), (400, 220), (0, 110)), sprite("ChestBase"))
    body = {"id": ids(), "name": "Body", "layer": "UI", "transform": dict(rect((0, 0), (1, 1)), pivot=[0.5, 0]),
            "children": [base, lid]}
    spawn = {"id": ids(), "name": "SpawnPoint", "layer": "UI", "transform": rect((0.5, 0.6), (0.5, 0.6), (10, 10), rect_id=spawn_rect)}
    save_json(os.path.join(SCREENS, "Parts", "RewardChest.prefab.json"), {"root": {
        "id": root, "name": "RewardChest", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (420, 380)),
        "components": [{"type": "Animator", "id": animator_id, "runtimeAnimatorController": "Animators/Chests/RewardChest"},
                       {"type": "RewardChestModel", "id": ids(), "_animator": {"ref": animator_id},
                        "_rewardsSpawnPoint": {"ref": spawn_rect}, "_dropChestDelay": 0.25,
                        "_dropChestSound": "Audio/Units/Whoosh", "_openChestDelay": 0.4,
                        "_openChestSound": "Audio/Units/Door open", "_closeChestDelay": 0.1,
                        "_closeChestSound": "Audio/Units/Button click"}],
        "children": [body, spawn]}})


def state_element(ids, made, states):
    made.setdefault("components", []).append({"type": "ChestPopupElementCommon", "id": ids(), "_activeState": states})
    return made["components"][-1]["id"]


def chest_popup():
    ids = Ids(100)
    model_rect, spawn_root, start_row, final_row, best_root, best_group = (ids() for _ in range(6))
    open_id, opening = button(ids, "OpenButton", "ChestPopup/Open", rect((0.06, 0.1), (0.48, 0.18)), GREEN, 48)
    ad_id, ad_open = button(ids, "OpenForAdButton", "ChestPopup/OpenForAd", rect((0.52, 0.1), (0.94, 0.18)), BLUE, 48)
    skip_id, skip = button(ids, "SkipButton", "ChestPopup/Skip", rect((0.3, 0.02), (0.7, 0.08)), DARK, 40)
    controls = {"id": ids(), "name": "Controls", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                "children": [opening, ad_open, skip]}
    busy = text(ids, "Opening", "ChestPopup/Opening", rect((0.05, 0.1), (0.95, 0.18)), 52, DARK)
    done = text(ids, "Done", "ChestPopup/Done", rect((0.05, 0.1), (0.95, 0.18)), 52, GREEN)
    elements = [state_element(ids, controls, CLOSED | CLOSED_REPEAT), state_element(ids, busy, OPENING | REWARDING),
                state_element(ids, done, FINISH)]
    for made in (controls, busy, done):
        made["active"] = False
    best = {"id": best_group, "name": "Best", "layer": "UI", "active": False, "transform": rect((0.05, 0.76), (0.95, 0.9)),
            "children": [text(ids, "BestLabel", "Chests/Best", rect((0, 0), (0.55, 1)), 52, DARK),
                         {"id": ids(), "name": "BestRoot", "layer": "UI",
                          "transform": dict(rect((0.78, 0.5), (0.78, 0.5), (10, 10)), id=best_root,
                                            localScale=[0.55, 0.55, 1])}]}
    model = {"id": ids(), "name": "ModelRoot", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (420, 380), (0, 40), rect_id=model_rect)}
    rows = {"id": ids(), "name": "Rewards", "layer": "UI", "transform": rect((0, 0), (1, 1), rect_id=spawn_root),
            "children": [{"id": ids(), "name": "StartRow", "layer": "UI",
                          "transform": rect((0.08, 0.64), (0.92, 0.64), (0, 300), rect_id=start_row)},
                         {"id": ids(), "name": "FinalRow", "layer": "UI",
                          "transform": rect((0.08, 0.36), (0.92, 0.36), (0, 300), rect_id=final_row)}]}
    panel = {"id": ids(), "name": "Panel", "layer": "UI", "transform": rect((0.04, 0.12), (0.96, 0.88)),
             "components": [{"type": "Image", "id": ids(), "color": PANEL}],
             "children": [text(ids, "Title", "ChestPopup/Title", rect((0.05, 0.91), (0.95, 0.98)), 68),
                          best, model, rows, controls, busy, done]}
    curve_in = {"keys": [{"time": 0, "value": 0, "inTangent": 2, "outTangent": 2},
                         {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
    animator = ids()
    return popup_root("ChestPopupCommon", [
        {"type": "ChestPopupRewardsAnimatorDefault", "id": animator, "_delayBeforeStartMove": 0.15,
         "_rewardsStartRoot": {"ref": start_row}, "_rewardsStartMoveDuration": 0.35, "_rewardsStartMoveCurve": curve_in,
         "_rewardsStartMoveDelay": 0.08, "_delayBeforeFinalMove": 0.5, "_rewardsFinalRoot": {"ref": final_row},
         "_rewardsFinalMoveDuration": 0.3, "_rewardsFinalMoveCurve": curve_in, "_rewardFinalMoveDelay": 0.05,
         "_collectDelay": 0.3, "_hideRewardsDelay": 0.6},
        {"type": "ChestPopupCommon", "id": 5, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3},
         "_bestRewardSwitcher": {"enabledSceneObjects": [{"ref": best_group}], "disabledSceneObjects": []},
         "_modelRoot": {"ref": model_rect}, "_rewardsSpawnRoot": {"ref": spawn_root}, "_bestRewardUiRoot": {"ref": best_root},
         "_skipButton": {"ref": skip_id}, "_openButton": {"ref": open_id}, "_openForAdButton": {"ref": ad_id},
         "_chestPopupElements": [{"ref": e} for e in elements], "_rewardsAnimator": {"ref": animator},
         "_chestShowDelay": 0.2, "_delayToCreateNewChest": 1, "_closeDelay": 0.8}], [panel])


# --- the menu button and the win screen's key -----------------------------------------------------

def drop(root, names):
    root["children"] = [ch for ch in root.get("children", []) if ch.get("name") not in names]


def menu(data, root, ids):
    """The chests button in its slot of the small-buttons row: a chest for a video."""
    drop(root, MENU_ADDED)
    button_id, made = button(ids, "ChestsButton", "Chests/MenuButton", rect((0.51, 0.39), (0.73, 0.46)), GOLD, 38)
    made["children"][0]["components"][0]["color"] = DARK
    made["components"].append({"type": "ChestPopupMenuButton", "id": ids(), "button": {"ref": button_id},
                               "_popupType": "ChestPopupCommon", "_chestRewards": [reward_path("Chest")],
                               "_price": "Configs/Prices/Video price"})
    root["children"].append(made)
    # The room after a level: a part of the menu, shown as the menu comes back.
    for c in root["components"]:
        if c["type"] == "ChestRoomAfterLevelEntry":
            break
    else:
        root["components"].append({"type": "ChestRoomAfterLevelEntry", "id": ids(),
                                   "_chestRoomScreen": "ExampleChestRoomScreen", "_showDelay": 0.1})


def win(data, root, ids):
    """The key of the win, beside the coins of the level."""
    drop(root, WIN_ADDED)
    text_id = ids()
    amount = plain_text(ids, "Amount", "+1", rect((0.45, 0), (1, 1)), 64, WHITE, text_id)
    key = {"id": ids(), "name": "KeyReward", "layer": "UI", "transform": rect((0.72, 0.5), (0.94, 0.56)),
           "components": [{"type": "LevelKeysReward", "id": ids(), "_reward": reward_path("Key"), "_text": {"ref": text_id},
                           "_textFormat": "+{0}"}],
           "children": [image(ids, "Icon", rect((0, 0), (0.45, 1)), sprite("Key")), amount]}
    root["children"].append(key)


def build():
    os.makedirs(CONFIGS, exist_ok=True)
    write_sprites()
    write_animators()
    write_rewards()
    list_settings()
    reward_chest()
    save_json(os.path.join(SCREENS, "ExampleChestRoomScreen.prefab.json"), room_popup())
    save_json(os.path.join(SCREENS, "ChestPopupCommon.prefab.json"), chest_popup())
    make_settings.add_terms(TERMS)


def patch_screens(patch):
    patch("MenuScreen", menu, replaces_added=False)
    patch("FinishWinScreen", win, replaces_added=False)
