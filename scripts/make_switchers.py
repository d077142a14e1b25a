#!/usr/bin/env python3
"""Writes the pack's state-driven screen parts: the menu's "Go to" panel and the finish screens'
guard on their buttons.

- The menu's "Go to" button (right, below the gear) opens `MenuPanelPopupBase`: a small panel of
  two tabs, "Home" (game state Menu) and "Skins" (game state Shop). Each tab is a
  `MenuPanelButton` whose `ChangeGameStateButton` puts the game in its state and whose
  `SwitchableUiImage` shows the selection bar; the tab of the state the panel was opened in, or
  the one last tapped, is selected, and going back to the menu clears the selection. The
  panel's caption says where the player is, switched by a `GameStateSwitchableController`.
- The win and lose screens' buttons sit in a row that a `LevelStateSwitchableController` shows
  only while the level it reports on is finished: once the next level's making disposes it, a
  second tap finds no button.

make_screens.py calls patch_screens(patch) and build(); the script can also run alone from the
repository root (python3 scripts/make_switchers.py) after make_screens.py.
"""

import os

import make_meta
import make_settings
from make_settings import rect
from pack_json import save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")
SCREENS = os.path.join(ROOT, "Screens")

MENU_STATE, SHOP_STATE = 1, 3   # GameState
FINISHED = 3                    # CommonLevelState

WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
DARK = {"r": 0.1, "g": 0.12, "b": 0.2, "a": 1}
TAB = {"r": 0.25, "g": 0.62, "b": 1, "a": 1}
SELECTED = {"r": 1, "g": 0.82, "b": 0.15, "a": 1}

TERMS = {
    "English": {"Panel/Open": "Go to", "Panel/Home": "Home", "Panel/Skins": "Skins", "Panel/Close": "Close",
                "Panel/OnMenu": "You are on the menu", "Panel/InShop": "You are in the skin shop"},
    "German": {"Panel/Open": "Gehe zu", "Panel/Home": "Start", "Panel/Skins": "Skins", "Panel/Close": "Schließen",
               "Panel/OnMenu": "Du bist im Menü", "Panel/InShop": "Du bist im Skin-Laden"},
    "Hebrew": {"Panel/Open": "מעבר", "Panel/Home": "בית", "Panel/Skins": "סקינים", "Panel/Close": "סגירה",
               "Panel/OnMenu": "אתה בתפריט", "Panel/InShop": "אתה בחנות הסקינים"},
}
MENU_ADDED = {"PanelButton"}
FINISH_ADDED = {"Buttons"}
# What make_screens drops before its first patch of a screen, so ids do not drift from run to run.
ADDED = MENU_ADDED | FINISH_ADDED


def in_english(text_object, term):
    """The file holds the English words; the localisation puts the player's language over them."""
    text_object["components"][0]["text"] = TERMS["English"][term]
    return text_object


def text(ids, name, term, transform, size, colour=DARK):
    return in_english(make_meta.text(ids, name, term, transform, size, colour), term)


def button(ids, name, term, transform, colour, size=44, label_colour=WHITE):
    button_id, _, made = make_meta.button(ids, name, term, transform, colour, size, label_colour)
    in_english(made["children"][0], term)
    return button_id, made


def drop(root, names):
    root["children"] = [ch for ch in root.get("children", []) if ch.get("name") not in names]


# --- the menu's button and its panel ---------------------------------------------------------------

def menu(data, root, ids):
    """The "Go to" button below the settings gear, opening the panel."""
    drop(root, MENU_ADDED)
    button_id, made = button(ids, "PanelButton", "Panel/Open", rect((1, 1), (1, 1), (180, 110), (-110, -450)),
                             WHITE, 32, DARK)
    made["components"].append({"type": "ShowPopupButton", "id": ids(), "button": {"ref": button_id},
                               "_popupType": "MenuPanelPopupBase"})
    root["children"].append(made)


def tab(ids, name, term, state, transform):
    """One tab: its button puts the game in `state`; a bar under the label shows the selection."""
    button_id, made = button(ids, name, term, transform, TAB, 48)
    bar_id, element_id, image_id, state_id, tab_id = ids(), ids(), ids(), ids(), ids()
    made["children"].append({"id": bar_id, "name": "Selected", "layer": "UI", "active": False,
                             "transform": rect((0.1, 0.06), (0.9, 0.16)),
                             "components": [{"type": "Image", "id": ids(), "color": SELECTED, "raycastTarget": False}]})
    made["components"] += [
        {"type": "ChangeGameStateButton", "id": state_id, "_button": {"ref": button_id}, "_switchState": state},
        {"type": "SwitchableUiGoElement", "id": element_id,
         "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": bar_id}], "disabledSceneObjects": []}},
        {"type": "SwitchableUiImage", "id": image_id, "_button": {"ref": button_id},
         "_switchableUiElement": {"ref": element_id}},
        {"type": "MenuPanelButton", "id": tab_id, "_selectSwitchableUiImage": {"ref": image_id},
         "_changeGameStateButton": {"ref": state_id}}]
    return tab_id, made


def caption(ids, name, term, states):
    made = text(ids, name, term, rect((0, 0), (1, 1)), 52)
    made["components"].append({"type": "GameStateSwitchableUiElement", "id": ids(), "_activeStates": states})
    return made


def panel_popup():
    counter = iter(range(100, 100000))
    ids = lambda: next(counter)  # noqa: E731 (the template's ids, the same on every run)
    home_id, home = tab(ids, "HomeTab", "Panel/Home", MENU_STATE, rect((0.05, 0.36), (0.48, 0.68)))
    skins_id, skins = tab(ids, "SkinsTab", "Panel/Skins", SHOP_STATE, rect((0.52, 0.36), (0.95, 0.68)))
    close_id, close = button(ids, "CloseButton", "Panel/Close", rect((0.3, 0.06), (0.7, 0.28)), DARK, 40)
    where = {"id": ids(), "name": "Where", "layer": "UI", "transform": rect((0.05, 0.74), (0.95, 0.95)),
             "components": [{"type": "GameStateSwitchableController", "id": ids()}],
             "children": [caption(ids, "OnMenu", "Panel/OnMenu", [MENU_STATE]),
                          caption(ids, "InShop", "Panel/InShop", [SHOP_STATE])]}
    panel = {"id": 20, "name": "Panel", "layer": "UI", "transform": rect((0.08, 0.36), (0.92, 0.6)),
             "components": [{"type": "Image", "id": 21, "color": {"r": 0.93, "g": 0.94, "b": 0.97, "a": 1}}],
             "children": [where, home, skins, close]}
    save_json(os.path.join(SCREENS, "MenuPanelPopupBase.prefab.json"), {"root": {
        "id": 1, "name": "MenuPanelPopupBase", "layer": "UI", "transform": rect((0, 0), (1, 1)),
        "components": [
            {"type": "Canvas", "id": 2, "overrideSorting": True, "sortingOrder": 40},
            {"type": "GraphicRaycaster", "id": 3},
            {"type": "CanvasGroup", "id": 5},
            {"type": "MenuPanelPopupBase", "id": 4, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3},
             "closeButtons": [{"ref": close_id}], "_menuPanelButtons": [{"ref": home_id}, {"ref": skins_id}]}],
        "children": [{"id": 10, "name": "Backdrop", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                      "components": [{"type": "Image", "id": 11, "color": {"r": 0, "g": 0, "b": 0, "a": 0.55}}]},
                     panel]}})


# --- the finish screens' buttons -------------------------------------------------------------------

def finish_buttons(names):
    """Moves the screen's buttons into a full-screen row shown only while the level is finished
    (make_screens drops the row with the buttons it makes again, so the ids stay the same)."""
    def build(data, root, ids):
        inner = [ch for ch in root.get("children", []) if ch.get("name") in names]
        root["children"] = [ch for ch in root.get("children", [])
                            if ch.get("name") not in names and ch.get("name") not in FINISH_ADDED]
        if not inner:
            raise SystemExit("%s has none of %s" % (root["name"], sorted(names)))
        element = {"type": "LevelStateSwitchableUiElement", "id": ids(), "_activeStates": [FINISHED]}
        row = {"id": ids(), "name": "Buttons", "layer": "UI", "transform": rect((0, 0), (1, 1)),
               "components": [{"type": "LevelStateSwitchableController", "id": ids()}],
               "children": [{"id": ids(), "name": "Row", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                             "components": [element], "children": inner}]}
        root["children"].append(row)
    return build


def patch_screens(patch):
    patch("MenuScreen", menu, replaces_added=False)
    patch("FinishWinScreen", finish_buttons({"NextButton"}), replaces_added=False)
    patch("FinishLoseScreen", finish_buttons({"RestartButton"}), replaces_added=False)


def build():
    panel_popup()
    make_settings.add_terms(TERMS)


if __name__ == "__main__":
    import make_screens
    patch_screens(make_screens.patch)
    build()
    make_screens.list_screens()
