#!/usr/bin/env python3
"""Adds the game's controls to the screens of the content pack and lists every screen.

The menu gets its start button and the settings button (the popup it opens is made by
make_settings.py), the game screen its screen-wide touch area (the drag that
steers the crowd), the win screen its next button and the lose screen its restart button,
each with a label from the localisation table. Every screen template under
Resources/Screens is given a GUID and listed on the screens manager.

Laid out for a 1080x1920 portrait screen by anchors, so it stretches to 720x1280 and 1440x3120.
Run from the repository root: python3 scripts/make_screens.py. Running it again writes the
same files.
"""

import json
import os

import make_settings
from pack_json import max_id, save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCREENS = os.path.join(ROOT, "Resources", "Screens")
GUIDS = os.path.join(ROOT, "StreamingAssets", "guids")
FONT = "Fonts/DejaVuSans-Bold"
# The English text of each term the controls show (Resources/Localization/English.json has them).
TERMS = {"Menu/Title": "Quorvalen", "Menu/Play": "Tap to play", "Win/Title": "Level complete",
         "Win/Next": "Next", "Lose/Title": "Level failed", "Lose/Restart": "Try again", "Lock/Skip": "Skip",
         "Tutorial/Close": "Got it"}
# Children this script adds carry these names; they are replaced on every run.
ADDED = {"StartButton", "TouchArea", "NextButton", "RestartButton", "Title", "SettingsButton"}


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


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def text_object(ids, name, term, transform, size):
    """A text shown through the localisation: the term's translation in the current language."""
    text_id = ids()
    return {"id": ids(), "name": name, "layer": "UI", "transform": transform,
            "components": [{"type": "Text", "id": text_id, "text": TERMS[term], "font": FONT, "fontSize": size,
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
    root["children"] += [title(ids, "Menu/Title", 0.7), start, make_settings.menu_button(ids)]
    screen_component(data, "MenuScreen")["_startButton"] = {"ref": button_id}


def game(data, root, ids):
    area = {"id": ids(), "name": "TouchArea", "layer": "UI", "transform": rect((0, 0), (1, 1)),
            "components": [{"type": "Image", "id": ids(), "color": {"r": 1, "g": 1, "b": 1, "a": 0}},
                           {"type": "ButtonPointerListener", "id": ids(), "_downKey": "GameDown",
                            "_upKey": "GameUp"}]}
    root["children"] = [area] + root["children"]


def win(data, root, ids):
    button_id, next_button = button(ids, "NextButton", "Win/Next", 0.2, GREEN)
    root["children"] += [title(ids, "Win/Title", 0.72), next_button]
    screen_component(data, "FinishWinScreen")["_nextButton"] = {"ref": button_id}


def lose(data, root, ids):
    button_id, restart = button(ids, "RestartButton", "Lose/Restart", 0.2, ORANGE)
    root["children"] += [title(ids, "Lose/Title", 0.72), restart]
    screen_component(data, "FinishLoseScreen")["_nextButton"] = {"ref": button_id}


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
    patch("MenuScreen", menu)
    patch("GameScreen", game)
    patch("FinishWinScreen", win)
    patch("FinishLoseScreen", lose)
    for name in ("SimpleLockScreen", "ElectroLockScreen", "FingerprintLockScreen"):
        patch(name, lock, replaces_added=False, labelled_children=("Skip",))
    patch("FinishLockScreen", finish_lock, replaces_added=False)
    patch("TutorialScreen", tutorial, replaces_added=False, labelled_children=("Close",))
    make_settings.build()
    list_screens()


if __name__ == "__main__":
    main()
