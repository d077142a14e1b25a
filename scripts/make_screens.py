#!/usr/bin/env python3
"""Adds the game's controls to the screens of the content pack and lists every screen.

The menu gets its start button and the settings button (the popup it opens is made by
make_settings.py), the game screen its screen-wide touch area (the drag that
steers the crowd) and its HUD (level number, crowd count, key cards, the info text panel and
the drag hint), the revive screen its countdown and buttons, the win screen its next button and
the lose screen its restart button, each word from the localisation table. The HUD's sprites,
animator controllers and settings assets are written here too. Every screen template under
Resources/Screens is given a GUID and listed on the screens manager.

Laid out for a 1080x1920 portrait screen by anchors, so it stretches to 720x1280 and 1440x3120.
Run from the repository root: python3 scripts/make_screens.py. Running it again writes the
same files.
"""

import json
import os
import struct
import zlib

import make_debugpanel
import make_consent
import make_controls
import make_idle
import make_chests
import make_meta
import make_skins
import make_reach
import make_settings
import make_shop
import make_store
import make_switchers
from pack_json import max_id, save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCREENS = os.path.join(ROOT, "Resources", "Screens")
GUIDS = os.path.join(ROOT, "StreamingAssets", "guids")
FONT = "Fonts/DejaVuSans-Bold"
SPRITES = os.path.join(ROOT, "Resources", "Sprites", "Hud")
# The pictures under their own folder: a texture and its sprite are loaded by path without the
# extension, so they cannot share one.
TEXTURES = os.path.join(ROOT, "Resources", "Textures", "Hud")
ANIMATORS = os.path.join(ROOT, "Resources", "Animators", "Hud")
CONFIGS = os.path.join(ROOT, "Resources", "Configs", "Hud")
# The English text of each term the controls show (Resources/Localization/English.json has them).
TERMS = {"Menu/Title": "Quorvalen", "Menu/Play": "Tap to play", "Win/Title": "Level complete",
         "Win/Next": "Next", "Lose/Title": "Level failed", "Lose/Restart": "Try again", "Lock/Skip": "Skip",
         "Tutorial/Close": "Got it", "Level/Number": "Level {0}", "Game/DragHint": "Drag to steer the crowd",
         "Game/NoKeyCard": "Find the key card first", "Revive/Title": "Keep going?",
         "Revive/Watch": "\u25b6 Revive", "Revive/Skip": "No thanks", "Win/Multiplier": "\u25b6 Reward x3"}
# Children this script adds carry these names; they are replaced on every run.
ADDED = {"StartButton", "TouchArea", "NextButton", "RestartButton", "Title", "SettingsButton", "Hud", "Dim", "Timer",
         "ReviveButton", "SkipButton", "Shield", "MultiplierButton", "FinishedCount", "FinishedReward"} | make_meta.ADDED | make_store.ADDED | make_skins.ADDED | make_reach.MENU_ADDED | make_idle.ADDED | make_chests.ADDED | make_controls.HUD_ADDED | make_shop.MENU_ADDED | make_switchers.ADDED


def load(name):
    with open(os.path.join(SCREENS, name + ".prefab.json"), encoding="utf-8") as f:
        return json.load(f)


def save(name, data):
    save_json(os.path.join(SCREENS, name + ".prefab.json"), data)



class Ids:
    def __init__(self, start):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0), rect_id=None):
    return make_settings.rect(anchor_min, anchor_max, size, pos, rect_id)


def text_object(ids, name, term, transform, size):
    """A text shown through the localisation: the term's translation in the current language."""
    text_id = ids()
    return {"id": ids(), "name": name, "layer": "UI", "transform": transform,
            "components": [{"type": "Text", "id": text_id, "text": TERMS[term] if term in TERMS else RATE_TERMS["English"][term], "font": FONT, "fontSize": size,
                            "alignment": 4, "raycastTarget": False, "color": {"r": 1, "g": 1, "b": 1, "a": 1}},
                           {"type": "TextUniversal", "id": ids(), "_text": {"ref": text_id}, "_defaultText": term}]}


def label(ids, term, size=64):
    return text_object(ids, "Label", term, rect((0, 0), (1, 1)), size)


def child(root, name):
    for ch in root.get("children", []):
        if ch.get("name") == name:
            return ch
    raise SystemExit("%s has no child %s" % (root["name"], name))


def component(o, type_name):
    for c in o.get("components", []):
        if c["type"] == type_name:
            return c
    raise SystemExit("%s has no %s component" % (o["name"], type_name))


def labelled(ids, root, name, term, size, width):
    """Puts the label of a term on a button of the screen (patch drops the label of an earlier run)."""
    target = child(root, name)
    text = label(ids, term, size)
    # These buttons are plain white: the label is dark.
    text["components"][0]["color"] = DARK
    target.setdefault("children", []).append(text)
    target["transform"]["sizeDelta"][0] = width


def button(ids, name, text, anchor_y, colour):
    image_id, button_id = ids(), ids()
    return button_id, {
        "id": ids(), "name": name, "layer": "UI",
        "transform": rect((0.2, anchor_y - 0.05), (0.8, anchor_y + 0.05)),
        "components": [{"type": "Image", "id": image_id, "color": colour},
                       {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}}],
        "children": [label(ids, text)]}


DARK = {"r": 0.1, "g": 0.12, "b": 0.2, "a": 1}


def title(ids, term, anchor_y, size=80):
    title_object = text_object(ids, "Title", term, rect((0.05, anchor_y - 0.06), (0.95, anchor_y + 0.06)), size)
    title_object["components"][0]["color"] = DARK
    return title_object


def screen_component(data, type_name):
    for c in data["root"]["components"]:
        if c["type"] == type_name:
            return c
    raise SystemExit("%s has no %s component" % (data["root"]["name"], type_name))


def patch(name, build, replaces_added=True, labelled_children=()):
    """Runs build on the screen template. What an earlier run added goes first: the children of
    ADDED (unless the screen keeps children of those names of its own, like the lock screens'
    touch area) and the labels of labelled_children."""
    data = load(name)
    root = data["root"]
    if replaces_added:
        root["children"] = [ch for ch in root.get("children", []) if ch.get("name") not in ADDED]
    for target in (child(root, n) for n in labelled_children):
        target["children"] = [ch for ch in target.get("children", []) if ch.get("name") != "Label"]
    ids = Ids(max_id(root) + 100)
    build(data, root, ids)
    save(name, data)


GREEN = {"r": 0.16, "g": 0.7, "b": 0.36, "a": 1}
ORANGE = {"r": 0.92, "g": 0.55, "b": 0.15, "a": 1}


def menu(data, root, ids):
    button_id, start = button(ids, "StartButton", "Menu/Play", 0.18, GREEN)
    root["children"] += [title(ids, "Menu/Title", 0.7), start, make_settings.menu_button(ids), make_store.menu_button(ids)]
    screen_component(data, "MenuScreen")["_startButton"] = {"ref": button_id}


WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
PANEL = {"r": 0.05, "g": 0.07, "b": 0.12, "a": 0.55}
BLUE = {"r": 0.25, "g": 0.62, "b": 1, "a": 1}
# A bounce: out and back along a curve that returns to 0.
BOUNCE_CURVE = {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}]}
CARD_COLOURS = {"Red": (230, 64, 64), "Green": (60, 190, 90), "Blue": (64, 128, 240)}
KEY_CARD_TYPES = {"Red": 1, "Green": 2, "Blue": 3}


# --- sprites: small PNG pictures drawn here, pixel by pixel ---------------------------------------

def write_png(path, width, height, pixel):
    """Writes an RGBA PNG; pixel(x, y) gives (r, g, b, a), y counted from the top."""
    rows = b"".join(b"\0" + bytes(v for x in range(width) for v in pixel(x, y)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def inside_rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def member_icon(x, y):
    # A figure: the head a circle, the body a rounded block below it.
    px, py = x + 0.5, y + 0.5
    head = (px - 48) ** 2 + (py - 26) ** 2 <= 18 ** 2
    body = inside_rounded(px, py, 22, 48, 74, 94, 16)
    return (255, 255, 255, 255) if head or body else (0, 0, 0, 0)


def key_card(colour):
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if not inside_rounded(px, py, 2, 2, 78, 110, 10):
            return (0, 0, 0, 0)
        # A light stripe across the top and a chip below it.
        if 16 <= py <= 28:
            return (245, 245, 245, 255)
        if inside_rounded(px, py, 14, 42, 40, 64, 4):
            return (250, 210, 90, 255)
        return colour + (255,)
    return pixel


def sprite_file(name, width, height):
    save_json(os.path.join(SPRITES, name + ".sprite.json"),
              {"texture": "Textures/Hud/" + name, "rect": {"x": 0, "y": 0, "width": width, "height": height},
               "pivot": [0.5, 0.5], "pixelsPerUnit": 100})


def write_sprites():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    write_png(os.path.join(TEXTURES, "Member.png"), 96, 96, member_icon)
    sprite_file("Member", 96, 96)
    for name, colour in CARD_COLOURS.items():
        write_png(os.path.join(TEXTURES, "KeyCard%s.png" % name), 80, 112, key_card(colour))
        sprite_file("KeyCard" + name, 80, 112)


# --- animations and settings of the HUD -----------------------------------------------------------

def hold(path, prop, value, length):
    return {"path": path, "property": prop, "keys": [{"time": 0, "value": value}, {"time": length, "value": value}]}


def write_animators():
    """The info panel shrinks away on "Hide"; a key card shakes on "Shake". Each clip's last
    moment raises the animation event its screen part waits for (relayed to the event bus by
    the AnimationKeysEventHandler beside the animator)."""
    os.makedirs(ANIMATORS, exist_ok=True)
    shown = {"name": "Shown", "length": 1, "loop": True,
             "curves": [hold("Box", "localScale.%s" % a, 1, 1) for a in "xy"]}
    hide_length = 0.25
    hide = {"name": "Hide", "length": hide_length, "loop": False,
            "events": [{"time": hide_length, "function": "OnEvent", "string": "Hide"}],
            "curves": [{"path": "Box", "property": "localScale.%s" % a,
                        "keys": [{"time": 0, "value": 1}, {"time": hide_length, "value": 0}]} for a in "xy"]}
    save_json(os.path.join(ANIMATORS, "InfoPanel.controller.json"), {
        "parameters": [{"name": "Hide", "type": "Trigger"}], "defaultState": "Shown",
        "states": [{"name": "Shown", "clip": shown,
                    "transitions": [{"to": "Hide", "conditions": [{"parameter": "Hide", "mode": "If"}], "duration": 0}]},
                   {"name": "Hide", "clip": hide, "transitions": []}]})
    still = {"name": "Still", "length": 1, "loop": True, "curves": [hold("Card", "localEulerAngles.z", 0, 1)]}
    shake_length = 0.4
    shake = {"name": "Shake", "length": shake_length, "loop": False,
             "events": [{"time": shake_length, "function": "OnEvent", "string": "Shake"}],
             "curves": [{"path": "Card", "property": "localEulerAngles.z",
                         "keys": [{"time": round(shake_length * i / 8, 4), "value": v}
                                  for i, v in enumerate([0, 14, -14, 12, -12, 8, -8, 4, 0])]}]}
    save_json(os.path.join(ANIMATORS, "KeyCard.controller.json"), {
        "parameters": [{"name": "Shake", "type": "Trigger"}], "defaultState": "Still",
        "states": [{"name": "Still", "clip": still,
                    "transitions": [{"to": "Shake", "conditions": [{"parameter": "Shake", "mode": "If"}], "duration": 0}]},
                   {"name": "Shake", "clip": shake,
                    "transitions": [{"to": "Still", "hasExitTime": True, "exitTime": 1.0, "duration": 0}]}]})


def write_configs():
    os.makedirs(CONFIGS, exist_ok=True)
    save_json(os.path.join(CONFIGS, "KeyCards.asset.json"), {
        "type": "KeyCardsSettings", "name": "KeyCards",
        "_keyCardInfos": [{"CardType": KEY_CARD_TYPES[n], "CardSprite": "Sprites/Hud/KeyCard" + n} for n in CARD_COLOURS]})
    # The text is a term: the panel's localised text shows its translation.
    save_json(os.path.join(CONFIGS, "No key card.asset.json"), {
        "type": "GameScreenInfoTextSettings", "name": "No key card", "Text": "Game/NoKeyCard", "Duration": 1.5})


def key_card_template():
    """One key card of the HUD: the card picture (it bounces and shakes) and its count."""
    ids = Ids(0)
    root_id, card_id, image_id, count_id, text_id = ids(), ids(), ids(), ids(), ids()
    animator_id, element_id = ids(), ids()
    count = {"id": count_id, "name": "Count", "layer": "UI", "transform": rect((0, 0), (1, 0), (0, 44), (0, 24)),
             "components": [{"type": "Text", "id": text_id, "text": "0/0", "font": FONT, "fontSize": 36, "alignment": 4,
                             "raycastTarget": False, "color": WHITE}]}
    card = {"id": card_id, "name": "Card", "layer": "UI", "transform": rect((0.5, 1), (0.5, 1), (64, 90), (0, -50)),
            "components": [{"type": "Image", "id": image_id, "color": WHITE, "raycastTarget": False,
                            "preserveAspect": True}]}
    root = {"id": root_id, "name": "KeyCard", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (90, 150)),
            "components": [{"type": "Animator", "id": animator_id, "runtimeAnimatorController": "Animators/Hud/KeyCard"},
                           {"type": "AnimationKeysEventHandler", "id": ids(),
                            "_infos": [{"Key": "Shake", "EventKey": "Game/Animations/CardShakeEnded"}]},
                           {"type": "KeyCardUiElement", "id": element_id, "_cardImage": {"ref": image_id},
                            "_cardCountText": {"ref": text_id}, "_cardTextFormat": "{0}/{1}",
                            "_keyCardsSettings": "Configs/Hud/KeyCards", "_animator": {"ref": animator_id},
                            "_targetBouncePoint": {"ref": card_id}, "_bounceScaleValue": 1.3, "_bounceDuration": 0.3,
                            "_bounceCurve": BOUNCE_CURVE}],
            "children": [card, count]}
    save_json(os.path.join(SCREENS, "Parts", "KeyCard.prefab.json"), {"root": root})


def game(data, root, ids):
    area = {"id": ids(), "name": "TouchArea", "layer": "UI", "transform": rect((0, 0), (1, 1)),
            "components": [{"type": "Image", "id": ids(), "color": {"r": 1, "g": 1, "b": 1, "a": 0}},
                           {"type": "ButtonPointerListener", "id": ids(), "_downKey": "GameDown",
                            "_upKey": "GameUp"}]}
    # The first release of the finger on the touch area tells the drag hint that the player has
    # steered: a click of its button goes out on the bus as the dragging start.
    area_button = ids()
    area["components"] += [{"type": "Button", "id": area_button, "transition": 0},
                           {"type": "ButtonClickListener", "id": ids(), "_key": "GameDraggingStart",
                            "_button": {"ref": area_button}}]

    # Nothing of the HUD takes a touch: every press goes to the touch area beneath.
    level_text, level_universal = ids(), ids()
    level = {"id": ids(), "name": "LevelNumber", "layer": "UI",
             "transform": rect((0.3, 1), (0.7, 1), (0, 90), (0, -85)),
             "components": [{"type": "Text", "id": level_text, "text": TERMS["Level/Number"], "font": FONT,
                             "fontSize": 56, "alignment": 4, "raycastTarget": False, "color": WHITE},
                            {"type": "TextUniversal", "id": level_universal, "_text": {"ref": level_text},
                             "_defaultText": "Level/Number"},
                            {"type": "CompletedLevelsNumberUiElement", "id": ids(),
                             "_levelText": {"ref": level_universal}, "_shouldUseCustomFormat": True,
                             "_customFormat": "Level/Number"}]}

    crowd_id, icon_id, count_text = ids(), ids(), ids()
    crowd = {"id": crowd_id, "name": "Crowd", "layer": "UI",
             "transform": dict(rect((0, 1), (0, 1), (250, 110), (40, -40)), pivot=[0, 1]),
             "components": [{"type": "Image", "id": ids(), "color": PANEL, "raycastTarget": False},
                            {"type": "CrowdUiController", "id": ids(), "_targetCurrencyPoint": {"ref": icon_id},
                             "_bounceScaleValue": 1.2, "_bounceDuration": 0.25, "_bounceCurve": BOUNCE_CURVE,
                             "_crowdCountText": {"ref": count_text}}],
             "children": [{"id": icon_id, "name": "Icon", "layer": "UI",
                           "transform": rect((0, 0.5), (0, 0.5), (80, 80), (60, 0)),
                           "components": [{"type": "Image", "id": ids(), "color": BLUE, "raycastTarget": False,
                                           "sprite": "Sprites/Hud/Member", "preserveAspect": True}]},
                          {"id": ids(), "name": "Count", "layer": "UI",
                           "transform": rect((0, 0), (1, 1), (-120, 0), (50, 0)),
                           "components": [{"type": "Text", "id": count_text, "text": "0", "font": FONT, "fontSize": 64,
                                           "alignment": 3, "raycastTarget": False, "color": WHITE}]}]}

    row_id = ids()
    cards = {"id": ids(), "name": "KeyCards", "layer": "UI",
             "transform": dict(rect((1, 1), (1, 1), (420, 150), (-40, -30)), pivot=[1, 1]),
             "components": [{"type": "KeyCardUiController", "id": ids(), "_keyCardUiElementTemplate": "Screens/Parts/KeyCard",
                             "_keyCardsRoot": {"ref": row_id}}],
             "children": [{"id": row_id, "name": "Row", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                           "components": [{"type": "HorizontalLayoutGroup", "id": ids(), "spacing": 12, "childAlignment": 5,
                                           "childControlWidth": False, "childControlHeight": False,
                                           "childForceExpandWidth": False, "childForceExpandHeight": False}]}]}

    # The info panel: its animator's object is switched on while a text shows; the hide
    # animation shrinks the box and reports its end.
    panel_id, animator_id, info_text = ids(), ids(), ids()
    info_universal = ids()
    info = {"id": ids(), "name": "Info", "layer": "UI", "transform": rect((0.08, 0.74), (0.92, 0.82)),
            "components": [{"type": "GameInfoTextUiController", "id": ids(), "_infoAnimator": {"ref": animator_id},
                            "_infoText": {"ref": info_text},
                            "_availableSettings": [{"Type": 1, "Settings": "Configs/Hud/No key card"}]}],
            "children": [{"id": panel_id, "name": "Panel", "layer": "UI", "active": False, "transform": rect((0, 0), (1, 1)),
                          "components": [{"type": "Animator", "id": animator_id,
                                          "runtimeAnimatorController": "Animators/Hud/InfoPanel"},
                                         {"type": "AnimationKeysEventHandler", "id": ids(),
                                          "_infos": [{"Key": "Hide", "EventKey": "Game/Animations/GameInfoHided"}]}],
                          "children": [{"id": ids(), "name": "Box", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                                        "components": [{"type": "Image", "id": ids(), "color": PANEL,
                                                        "raycastTarget": False}],
                                        "children": [{"id": ids(), "name": "Text", "layer": "UI",
                                                      "transform": rect((0, 0), (1, 1), (-40, 0)),
                                                      "components": [{"type": "Text", "id": info_text, "text": "",
                                                                      "font": FONT, "fontSize": 48, "alignment": 4,
                                                                      "raycastTarget": False, "color": WHITE},
                                                                     {"type": "TextUniversal", "id": info_universal,
                                                                      "_text": {"ref": info_text}}]}]}]}]}

    # The drag hint of a level's first show: it fades out a moment after the first drag.
    hint_id, group_id, hint_shown = ids(), ids(), ids()
    hint_text = text_object(ids, "Text", "Game/DragHint", rect((0, 0), (1, 1)), 52)
    hint = {"id": hint_id, "name": "DragHint", "layer": "UI", "transform": rect((0.1, 0.22), (0.9, 0.3)),
            "components": [{"type": "CanvasGroup", "id": group_id, "blocksRaycasts": False, "interactable": False},
                           {"type": "DelayedShowUiElement", "id": hint_shown, "_isAutomaticControl": False,
                            "_durationToShowButton": 0.4, "_canvasGroup": {"ref": group_id}}],
            "children": [hint_text]}
    tutorial = {"type": "GameTutorialUiController", "id": ids(), "_tutorialObjectRoot": {"ref": hint_id},
                "_tutorialUiElement": {"ref": hint_shown}, "_delayToHideTutorialElement": 0.6}

    hud = {"id": ids(), "name": "Hud", "layer": "UI", "transform": rect((0, 0), (1, 1)),
           "components": [tutorial], "children": [level, crowd, cards, info, hint]}
    root["children"] = [area] + root["children"] + [hud]


def revive(data, root, ids):
    """The countdown in the middle, the video button that revives and the skip below it, over a
    dimmed game that takes no touch."""
    timer_text, revive_id, skip_id = ids(), None, None
    dim = {"id": ids(), "name": "Dim", "layer": "UI", "transform": rect((0, 0), (1, 1)),
           "components": [{"type": "Image", "id": ids(), "color": {"r": 0, "g": 0, "b": 0, "a": 0.55}}]}
    title_object = title(ids, "Revive/Title", 0.72)
    title_object["components"][0]["color"] = WHITE
    timer = {"id": ids(), "name": "Timer", "layer": "UI", "transform": rect((0.3, 0.47), (0.7, 0.63)),
             "components": [{"type": "Text", "id": timer_text, "text": "5", "font": FONT, "fontSize": 220,
                             "alignment": 4, "raycastTarget": False, "color": WHITE}]}
    revive_id, revive_button = button(ids, "ReviveButton", "Revive/Watch", 0.32, GREEN)
    skip_id, skip_button = button(ids, "SkipButton", "Revive/Skip", 0.19, {"r": 1, "g": 1, "b": 1, "a": 0})
    skip_button["transform"] = rect((0.3, 0.155), (0.7, 0.225))
    skip_button["children"][0]["components"][0]["fontSize"] = 44
    root["children"] = [dim, title_object, timer, revive_button, skip_button]
    c = screen_component(data, "ReviveScreen")
    c["_reviveButton"], c["_skipButton"] = {"ref": revive_id}, {"ref": skip_id}
    c["_timerText"], c["_timeToAutoHidePopup"] = {"ref": timer_text}, 5


def win(data, root, ids):
    button_id, next_button = button(ids, "NextButton", "Win/Next", 0.19, GREEN)
    root["children"] += [title(ids, "Win/Title", 0.72), next_button]
    screen_component(data, "FinishWinScreen")["_nextButton"] = {"ref": button_id}
    win_rewards(data, root, ids)


def win_rewards(data, root, ids):
    """The members that reached the finish ("×5") and the coins they bring ("+60") under the
    title, written by the screen from the level's count; the win's sound as the screen comes up.
    Digits and signs only: nothing to translate."""
    count_id, reward_id = ids(), ids()
    # What an earlier run added goes first.
    root["children"] = [ch for ch in root["children"] if ch.get("name") not in ("FinishedCount", "FinishedReward")]
    for name, text_id, text, area, size in (("FinishedCount", count_id, "\u00d70", ((0.3, 0.58), (0.7, 0.66)), 110),
                                            ("FinishedReward", reward_id, "+0", ((0.3, 0.49), (0.7, 0.57)), 96)):
        root["children"].append({"id": ids(), "name": name, "layer": "UI", "transform": rect(*area),
                                 "components": [{"type": "Text", "id": text_id, "text": text, "font": FONT,
                                                 "fontSize": size, "alignment": 4, "raycastTarget": False,
                                                 "color": WHITE}]})
    c = screen_component(data, "FinishWinScreen")
    c["_finishedCharactersCountText"], c["_finishedCharactersCurrencyText"] = {"ref": count_id}, {"ref": reward_id}
    c["_countTextFormat"] = "\u00d7{0}"
    c["_showSound"] = "Audio/Units/Win"


def lose_sound(data):
    screen_component(data, "FinishLoseScreen")["_showSound"] = "Audio/Units/Lose"


def lose(data, root, ids):
    button_id, restart = button(ids, "RestartButton", "Lose/Restart", 0.2, ORANGE)
    root["children"] += [title(ids, "Lose/Title", 0.72), restart]
    screen_component(data, "FinishLoseScreen")["_nextButton"] = {"ref": button_id}
    lose_sound(data)


def lock(data, root, ids):
    # The countdown shows minutes and seconds only: no word in it to translate.
    component(child(root, "Timer"), "TimerUiComponent")["_gameTime"] = "{0}:{1}"
    labelled(ids, root, "Skip", "Lock/Skip", 40, 380)


def finish_lock(data, root, ids):
    # The result of a lock is written by the screen as it stands, untranslated: a tick or a cross
    # says it in every language.
    c = screen_component(data, "FinishLockScreen")
    c["_winText"], c["_loseText"] = "\u2714", "\u2716"


def tutorial(data, root, ids):
    labelled(ids, root, "Close", "Tutorial/Close", 40, 380)


def blocker(data, root, ids):
    """While any block flag is up the blocker covers every screen: a clear image over the whole
    screen takes the touches (an ad showing, a transition, a reward flying)."""
    root["children"] = root.get("children", []) + [
        {"id": ids(), "name": "Shield", "layer": "UI", "transform": rect((0, 0), (1, 1)),
         "components": [{"type": "Image", "id": ids(), "color": {"r": 0, "g": 0, "b": 0, "a": 0}}]}]


# --- ad widgets: the win screen's multiplier button and the video-ready switches ---------------

def video_ready_switch(ids, target):
    """Makes the button of target tappable only while a rewarded video is ready."""
    button_id = component(target, "Button")["id"]
    switch_id = ids()
    target["components"] += [
        {"type": "SwitchableUiButtonElement", "id": switch_id, "_button": {"ref": button_id}, "_switchType": 2},
        {"type": "AdvertisementAvailableUiController", "id": ids(),
         "_advertisementAvaialbleSwitcher": {"ref": switch_id}}]


def win_multiplier(data, root, ids):
    """The multiplied reward for a video, offered on every n-th win (the screen switches it)."""
    button_id, multiplier = button(ids, "MultiplierButton", "Win/Multiplier", 0.30, BLUE)
    video_ready_switch(ids, multiplier)
    root["children"].append(multiplier)
    c = screen_component(data, "FinishWinScreen")
    c["_specialRewardButton"] = {"ref": button_id}
    c["_rewardXButton"] = {"enabledSceneObjects": [{"ref": multiplier["id"]}], "disabledSceneObjects": []}


def revive_video_ready(data, root, ids):
    video_ready_switch(ids, child(root, "ReviveButton"))


def game_input_module():
    """The screens' event system takes presses through the game's own input module (the standard
    one plus press re-targeting and the release notice)."""
    manager_path = os.path.join(ROOT, "Resources", "Prefabs", "ScreensManager.prefab.json")
    with open(manager_path, encoding="utf-8") as f:
        manager = json.load(f)
    stack = [manager["root"]]
    while stack:
        o = stack.pop()
        for c in o.get("components", []):
            if c["type"] == "StandaloneInputModule":
                c["type"] = "CustomPointerInputModule"
        stack.extend(o.get("children", []))
    save_json(manager_path, manager)


def banner_strip():
    """A strip in the banner's colour under the banner, on the screens manager's canvas (always up)."""
    manager_path = os.path.join(ROOT, "Resources", "Prefabs", "ScreensManager.prefab.json")
    with open(manager_path, encoding="utf-8") as f:
        manager = json.load(f)
    canvas = child(manager["root"], "Canvas")
    canvas["children"] = [ch for ch in canvas["children"] if ch.get("name") != "BannerStrip"]
    # Ids of their own, far above the manager's few: list_screens numbers its scaler after them.
    ids = Ids(900)
    strip_id, fill_id, image_id, switch_id = ids(), ids(), ids(), ids()
    fill = {"id": fill_id, "name": "Fill", "layer": "UI", "active": False, "transform": rect((0, 0), (1, 1)),
            "components": [{"type": "Image", "id": image_id, "color": {"r": 0, "g": 0, "b": 0, "a": 1},
                            "raycastTarget": False}]}
    canvas["children"].append(
        {"id": strip_id, "name": "BannerStrip", "layer": "UI", "transform": rect((0, 0), (1, 0)),
         "components": [{"type": "SwitchableUiGoElement", "id": switch_id,
                         "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": fill_id}], "disabledSceneObjects": []}},
                        {"type": "BannerUiBackground", "id": ids(), "_switchable": {"ref": switch_id},
                         "_image": {"ref": image_id}}],
         "children": [fill]})
    save_json(manager_path, manager)


def ad_widgets():
    patch("FinishWinScreen", win_multiplier, replaces_added=False)
    patch("ReviveScreen", revive_video_ready, replaces_added=False)
    banner_strip()
    game_input_module()


# --- the rate popup: stars, a hint to choose them first, the confirm and close buttons ------------

RATE_TERMS = {
    "English": {"Rate/Title": "Enjoying the game?", "Rate/Hint": "Choose the stars first", "Rate/Confirm": "Rate",
                "Rate/Close": "Not now", "Rate/Mood1": "Oh no", "Rate/Mood2": "Not great", "Rate/Mood3": "It's okay",
                "Rate/Mood4": "Good", "Rate/Mood5": "Love it!"},
    "German": {"Rate/Title": "Gefällt dir das Spiel?", "Rate/Hint": "Wähle zuerst die Sterne", "Rate/Confirm": "Bewerten",
               "Rate/Close": "Später", "Rate/Mood1": "Oh nein", "Rate/Mood2": "Nicht so toll", "Rate/Mood3": "Ganz okay",
               "Rate/Mood4": "Gut", "Rate/Mood5": "Super!"},
    "Hebrew": {"Rate/Title": "נהנים מהמשחק?", "Rate/Hint": "בחרו קודם כוכבים", "Rate/Confirm": "דרגו",
               "Rate/Close": "לא עכשיו", "Rate/Mood1": "אוי לא", "Rate/Mood2": "לא משהו", "Rate/Mood3": "בסדר",
               "Rate/Mood4": "טוב", "Rate/Mood5": "אוהבים!"},
}
# The game's store page, on a scheme the phone's store application handles.
RATE_APP_LINK = "market://details?id=com.quorvalen.game"
STAR_GOLD, STAR_GREY = (250, 196, 40), (150, 154, 165)


def star(colour):
    """A five-pointed star filling a 96x96 picture."""
    import math
    points = []
    for k in range(10):
        radius = 46 if k % 2 == 0 else 19
        angle = math.pi / 2 + k * math.pi / 5
        points.append((48 + radius * math.cos(angle), 50 - radius * math.sin(angle)))

    def pixel(x, y):
        px, py, inside = x + 0.5, y + 0.5, False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return colour + (255,) if inside else (0, 0, 0, 0)
    return pixel


def rate_popup():
    """The rate popup (shown by the win screen once the rate-us rules allow), its star template,
    the star sprites, the rate-us settings and the popup's terms."""
    for name, colour in (("StarFull", STAR_GOLD), ("StarEmpty", STAR_GREY)):
        write_png(os.path.join(TEXTURES, name + ".png"), 96, 96, star(colour))
        sprite_file(name, 96, 96)
    save_json(os.path.join(ROOT, "Resources", "Configs", "RateManagerConfig.asset.json"),
              {"type": "RateManagerConfig", "TestShow": False, "_hoursBetweenShows": 24,
               "_minutesIngameBeforeFirstShow": 10, "androidAppLink": RATE_APP_LINK, "iOSAppLink": ""})
    save_json(os.path.join(SCREENS, "Parts", "RateStar.prefab.json"), {"root": {
        "id": 1, "name": "RateStar", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (130, 130)),
        "components": [{"type": "Image", "id": 2, "sprite": "Sprites/Hud/StarEmpty", "preserveAspect": True},
                       {"type": "Button", "id": 3, "targetGraphic": {"ref": 2}},
                       {"type": "RateStarUiElement", "id": 4, "_startButton": {"ref": 3}, "_starImage": {"ref": 2},
                        "_enableStarSprite": "Sprites/Hud/StarFull", "_disableStarSprite": "Sprites/Hud/StarEmpty"}]}})
    ids = Ids(100)

    def text_in(term, area, size, colour):
        t = text_object(ids, "Label" if area is None else term.split("/")[1], term,
                        rect((0, 0), (1, 1)) if area is None else rect(*area), size)
        t["components"][0]["color"] = colour
        return t

    def rate_button(name, term, area, colour):
        image_id, button_id = ids(), ids()
        return button_id, {"id": ids(), "name": name, "layer": "UI", "transform": rect(*area),
                           "components": [{"type": "Image", "id": image_id, "color": colour},
                                          {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}}],
                           "children": [text_in(term, None, 52, WHITE)]}

    rate_id, rate = rate_button("RateButton", "Rate/Confirm", ((0.2, 0.2), (0.8, 0.32)), GREEN)
    not_rate_id, not_rate = rate_button("NotRateButton", "Rate/Confirm", ((0.2, 0.2), (0.8, 0.32)), GREEN)
    close_id, close = rate_button("CloseButton", "Rate/Close", ((0.3, 0.05), (0.7, 0.15)), DARK)
    close["children"][0]["components"][0]["fontSize"] = 44
    hint = text_in("Rate/Hint", ((0.05, 0.34), (0.95, 0.42)), 44, ORANGE)
    hint_group = ids()
    hint["components"].append({"type": "CanvasGroup", "id": hint_group, "alpha": 0, "blocksRaycasts": False})
    stars_rect = ids()
    stars = {"id": ids(), "name": "Stars", "layer": "UI", "transform": rect((0.05, 0.46), (0.95, 0.66), rect_id=stars_rect),
             "components": [{"type": "HorizontalLayoutGroup", "id": ids(), "spacing": 12, "childAlignment": 4,
                             "childForceExpandWidth": False, "childForceExpandHeight": False,
                             "childControlWidth": False, "childControlHeight": False}]}
    title_object = text_in("Rate/Title", ((0.05, 0.74), (0.95, 0.92)), 64, DARK)
    # One word per number of stars, shown once stars are chosen (the popup's state reaction).
    mood_states, mood_objects = [], []
    for k in range(5):
        word = text_in("Rate/Mood%d" % (k + 1), ((0, 0), (1, 1)), 44, ORANGE)
        word["active"] = False
        switch_id = ids()
        mood_objects.append({"id": ids(), "name": "MoodState%d" % (k + 1), "layer": "UI", "transform": rect((0, 0), (1, 1)),
                             "components": [{"type": "SwitchableUiGoElement", "id": switch_id,
                                             "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": word["id"]}],
                                                                       "disabledSceneObjects": []}}],
                             "children": [word]})
        mood_states.append({"State": k, "Value": {"Switchable": {"ref": switch_id}}})
    moods = {"id": ids(), "name": "Moods", "layer": "UI", "transform": rect((0.05, 0.66), (0.95, 0.74)),
             "components": [], "children": mood_objects}
    panel = {"id": ids(), "name": "Panel", "layer": "UI", "transform": rect((0.08, 0.3), (0.92, 0.7)),
             "components": [{"type": "Image", "id": ids(), "color": {"r": 0.93, "g": 0.94, "b": 0.97, "a": 1}}],
             "children": [title_object, moods, stars, hint, not_rate, rate, close]}
    save("RatePopup", {"root": {
        "id": 1, "name": "RatePopup", "layer": "UI", "transform": rect((0, 0), (1, 1)),
        "components": [
            {"type": "Canvas", "id": 2, "overrideSorting": True, "sortingOrder": 40},
            {"type": "GraphicRaycaster", "id": 3},
            {"type": "CanvasGroup", "id": 5},
            {"type": "RatePopup", "id": 4, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3},
             "closeButtons": [{"ref": close_id}], "_starTemplate": "Screens/Parts/RateStar", "_starRoot": {"ref": stars_rect},
             "_starsCount": 5, "_startSelectedStar": 0, "_minStarsCountToCompleteRate": 5, "_timeToShowNotRated": 0.3,
             "_notRateButton": {"ref": not_rate_id}, "_notRatedCanvasGroup": {"ref": hint_group},
             "_rateSwitcher": {"enabledSceneObjects": [{"ref": rate["id"]}, {"ref": moods["id"]}],
                               "disabledSceneObjects": [{"ref": not_rate["id"]}]},
             "_rateButton": {"ref": rate_id},
             "_exts": [{"type": "SwitchStateRatePopupExt", "_states": {"_infos": mood_states}}]}],
        "children": [{"id": 10, "name": "Backdrop", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                      "components": [{"type": "Image", "id": 11, "color": {"r": 0, "g": 0, "b": 0, "a": 0.55}}]},
                     panel]}})
    make_settings.add_terms(RATE_TERMS)


def list_screens():
    """Gives every screen template a GUID and lists it on the screens manager."""
    with open(GUIDS, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    by_path = {line[32:]: line[:32] for line in lines}
    used = {int(line[:32], 16) for line in lines}
    names = sorted(n[:-len(".prefab.json")] for n in os.listdir(SCREENS) if n.endswith(".prefab.json"))
    # Pieces of screens and the blocker are not screens of their own.
    names = [n for n in names if n not in ("UiBlocker", "CommonUniversalScreen", "ToastLine")]
    screen_guids = []
    for n in names:
        path = "Assets/Resources/Screens/%s.prefab" % n
        if path not in by_path:
            value = 0x100
            while value in used:
                value += 1
            used.add(value)
            by_path[path] = "%032x" % value
            lines.append(by_path[path] + path)
        screen_guids.append(by_path[path])
    with open(GUIDS, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    manager_path = os.path.join(ROOT, "Resources", "Prefabs", "ScreensManager.prefab.json")
    with open(manager_path, encoding="utf-8") as f:
        manager = json.load(f)
    for c in manager["root"]["components"]:
        if c["type"] == "ScreensManager":
            c["screensAssets"] = [{"AssetGuid": g} for g in screen_guids]
    # The screens are laid out for 1080x1920 and scaled to the screen's width.
    for child in manager["root"].get("children", []):
        if child.get("name") == "Canvas":
            child["components"] = [c for c in child["components"] if c["type"] != "CanvasScaler"]
            child["components"].append({"type": "CanvasScaler", "id": max_id(manager["root"]) + 1, "uiScaleMode": 1,
                                        "referenceResolution": [1080, 1920], "screenMatchMode": 0,
                                        "matchWidthOrHeight": 0})
    save_json(manager_path, manager)


def main():
    write_sprites()
    write_animators()
    write_configs()
    key_card_template()
    patch("MenuScreen", menu)
    patch("GameScreen", game)
    patch("ReviveScreen", revive)
    patch("UiBlocker", blocker)
    patch("FinishWinScreen", win)
    patch("FinishLoseScreen", lose)
    make_meta.patch_screens(patch)
    make_skins.patch_screens(patch)
    make_reach.menu_progress(patch)
    make_controls.game_joystick(patch)
    make_reach.lock_tutorials(patch)
    make_reach.mask_tutorial()
    make_idle.patch_screens(patch)
    make_chests.patch_screens(patch)
    make_shop.patch_screens(patch)
    make_switchers.patch_screens(patch)
    for name in ("SimpleLockScreen", "ElectroLockScreen", "FingerprintLockScreen"):
        patch(name, lock, replaces_added=False, labelled_children=("Skip",))
    patch("FinishLockScreen", finish_lock, replaces_added=False)
    patch("TutorialScreen", tutorial, replaces_added=False, labelled_children=("Close",))
    make_settings.build()
    make_consent.build()
    make_meta.build()
    make_debugpanel.build()
    make_skins.build()
    make_idle.build()
    make_chests.build()
    make_shop.build()
    ad_widgets()
    rate_popup()
    make_store.build()
    make_switchers.build()
    list_screens()


if __name__ == "__main__":
    main()
