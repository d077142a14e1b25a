#!/usr/bin/env python3
"""The settings popup of the content pack, built from data.

Writes one configuration asset per settings entry (music, sound effects, haptics, blood,
restore purchases, the consent layer and the GDPR window) with its behaviour, the container listing them, one element template per entry (a
button with the entry's name and a lamp lit while the entry is on) and the popup screen whose
controller creates the elements under its list. The menu's settings button (scripts/make_screens.py)
opens the popup. The words shown are terms of the localisation tables, added here to every table.

Laid out for a 1080x1920 portrait screen by anchors. Run from the repository root through
scripts/make_screens.py (or alone); running it again writes the same files.
"""

import json
import os

from pack_json import save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")
FONT = "Fonts/DejaVuSans-Bold"
DARK = {"r": 0.1, "g": 0.12, "b": 0.2, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
LAMP_ON = {"r": 0.16, "g": 0.7, "b": 0.36, "a": 1}
LAMP_OFF = {"r": 0.55, "g": 0.57, "b": 0.62, "a": 1}

# Entry name, its behaviour class and its term, in the order of the popup's list.
ENTRIES = [("Music", "MusicCommonSettingsExt", "Settings/Music"),
           ("Sound", "SoundCommonSettingsExt", "Settings/Sound"),
           ("Haptics", "TapticCommonSettingsExt", "Settings/Haptics"),
           ("Blood", "BloodSettingsExt", "Settings/Blood"),
           ("Restore", "RestoreCommonSettingsExt", "Settings/Restore"),
           ("Rate", "RateCommonSettingsExt", "Settings/Rate"),
           # The consent module's: the consent layer (shown where the flow found service consents)
           # and the GDPR window.
           ("Cmp", "RavoCMPCommonSettingsExt", "Settings/Cmp"),
           ("Gdpr", "RavoGdprCommonSettingsExt", "Settings/Gdpr")]

# The terms this popup shows, per table (the key of the table file) and term.
TERMS = {
    "English": {"Settings/Title": "Settings", "Settings/Music": "Music", "Settings/Sound": "Sound",
                "Settings/Haptics": "Vibration", "Settings/Blood": "Blood", "Settings/Restore": "Restore purchases",
                "Settings/Rate": "Rate us", "Settings/Cmp": "Privacy choices", "Settings/Gdpr": "Privacy and terms",
                "Settings/Close": "Close"},
    "German": {"Settings/Title": "Einstellungen", "Settings/Music": "Musik", "Settings/Sound": "Töne",
               "Settings/Haptics": "Vibration", "Settings/Blood": "Blut", "Settings/Restore": "Käufe wiederherstellen",
               "Settings/Rate": "Bewerten", "Settings/Cmp": "Datenschutz-Optionen", "Settings/Gdpr": "Datenschutz",
               "Settings/Close": "Schließen"},
    "Hebrew": {"Settings/Title": "הגדרות", "Settings/Music": "מוזיקה", "Settings/Sound": "צלילים",
               "Settings/Haptics": "רטט", "Settings/Blood": "דם", "Settings/Restore": "שחזור רכישות", "Settings/Rate": "דרגו אותנו",
               "Settings/Cmp": "בחירות פרטיות", "Settings/Gdpr": "פרטיות ותנאים", "Settings/Close": "סגירה"},
}
# The settings button on the menu shows a gear: a sign, no word to translate.
GEAR = "\u2699"


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0), rect_id=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if rect_id is not None:
        r["id"] = rect_id
    return r


def text(object_id, text_id, universal_id, name, term, transform, size, colour=DARK):
    """A text shown through the localisation: the term's translation in the current language."""
    return {"id": object_id, "name": name, "layer": "UI", "transform": transform,
            "components": [{"type": "Text", "id": text_id, "text": TERMS["English"][term], "font": FONT,
                            "fontSize": size, "alignment": 4, "raycastTarget": False, "color": colour},
                           {"type": "TextUniversal", "id": universal_id, "_text": {"ref": text_id},
                            "_defaultText": term}]}


def entry_config(ext):
    return {"type": "CommonSettingsElementConfig", "_ext": {"type": ext}}


def element(name, term):
    """The element of one entry: the whole row is its button; the lamp shows on or off."""
    return {"root": {
        "id": 1, "name": "Settings" + name, "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5), (720, 120)),
        "components": [{"type": "Image", "id": 2, "color": WHITE},
                       {"type": "Button", "id": 3, "targetGraphic": {"ref": 2}},
                       {"type": "CommonSettingsUiElement", "id": 4, "_button": {"ref": 3}, "_switchable": {"ref": 12}}],
        "children": [
            {"id": 10, "name": "Lamp", "layer": "UI", "transform": rect((0, 0.5), (0, 0.5), (90, 90), (80, 0)),
             "components": [{"type": "Image", "id": 11, "color": LAMP_OFF, "raycastTarget": False},
                            {"type": "SwitchableUiImageElement", "id": 12, "_image": {"ref": 11}, "_type": 1,
                             "_enableColor": LAMP_ON, "_disableColor": LAMP_OFF}]},
            text(20, 21, 22, "Label", term, rect((0, 0), (1, 1), (-200, 0), (60, 0)), 48)]}}


def popup():
    """The popup: a dimmed backdrop, a panel with the title, the list the controller fills and a
    close button."""
    list_rect = 41
    return {"root": {
        "id": 1, "name": "CommonSettingsPopup", "layer": "UI", "transform": rect((0, 0), (1, 1)),
        "components": [
            {"type": "Canvas", "id": 2, "overrideSorting": True, "sortingOrder": 40},
            {"type": "GraphicRaycaster", "id": 3},
            {"type": "CanvasGroup", "id": 5},
            {"type": "CommonSettingsPopup", "id": 4, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3},
             "closeButtons": [{"ref": 52}]},
            {"type": "CommonSettingsUiController", "id": 6, "_container": "Configs/Settings/SettingsContainer",
             "_delayBetweenElementsShow": 0.05, "_infos": [{"State": 0, "Root": {"ref": list_rect}}]}],
        "children": [
            {"id": 10, "name": "Backdrop", "layer": "UI", "transform": rect((0, 0), (1, 1)),
             "components": [{"type": "Image", "id": 11, "color": {"r": 0, "g": 0, "b": 0, "a": 0.55}}]},
            {"id": 20, "name": "Panel", "layer": "UI", "transform": rect((0.08, 0.10), (0.92, 0.90)),
             "components": [{"type": "Image", "id": 21, "color": {"r": 0.93, "g": 0.94, "b": 0.97, "a": 1}}],
             "children": [
                 text(30, 31, 32, "Title", "Settings/Title", rect((0.05, 0.88), (0.95, 0.98)), 72),
                 {"id": 40, "name": "List", "layer": "UI", "transform": rect((0.05, 0.13), (0.95, 0.87), rect_id=list_rect),
                  "components": [{"type": "VerticalLayoutGroup", "id": 42, "spacing": 16, "childAlignment": 1,
                                  "childForceExpandWidth": False, "childForceExpandHeight": False,
                                  "childControlWidth": False, "childControlHeight": False}]},
                 {"id": 50, "name": "CloseButton", "layer": "UI", "transform": rect((0.25, 0.02), (0.75, 0.11)),
                  "components": [{"type": "Image", "id": 51, "color": DARK},
                                 {"type": "Button", "id": 52, "targetGraphic": {"ref": 51}}],
                  "children": [text(53, 54, 55, "Label", "Settings/Close", rect((0, 0), (1, 1)), 48, WHITE)]}]}]}}


def menu_button(ids):
    """The menu's settings button (right, below the currency panel), opening the popup."""
    image_id, button_id, text_id = ids(), ids(), ids()
    return {"id": ids(), "name": "SettingsButton", "layer": "UI",
            "transform": rect((1, 1), (1, 1), (150, 150), (-110, -300)),
            "components": [{"type": "Image", "id": image_id, "color": WHITE},
                           {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}},
                           {"type": "CommonSettingsUiButton", "id": ids(), "button": {"ref": button_id},
                            "_impl": {"type": "CommonSettingsUiButtonPopupImpl", "_popupType": "CommonSettingsPopup"}}],
            "children": [{"id": ids(), "name": "Gear", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                          "components": [{"type": "Text", "id": text_id, "text": GEAR, "font": "Fonts/DejaVuSans",
                                          "fontSize": 96, "alignment": 4, "raycastTarget": False, "color": DARK}]}]}


def add_terms(tables=None):
    """Adds a popup's terms (this popup's by default) to every table, after the menu's own, keeping
    the others as they are."""
    for table, terms in (tables or TERMS).items():
        path = os.path.join(ROOT, "Localization", table + ".json")
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        old = data["terms"]
        merged = {}
        for key, value in old.items():
            if key in terms:
                continue
            merged[key] = value
            if key == "Menu/Play":
                merged.update(terms)
        if not all(key in merged for key in terms):
            merged.update(terms)
        data["terms"] = merged
        save_json(path, data)


def build():
    configs = os.path.join(ROOT, "Configs", "Settings")
    parts = os.path.join(ROOT, "Screens", "Parts")
    os.makedirs(configs, exist_ok=True)
    infos = []
    for name, ext, term in ENTRIES:
        save_json(os.path.join(configs, name + ".asset.json"), entry_config(ext))
        save_json(os.path.join(parts, "Settings%s.prefab.json" % name), element(name, term))
        infos.append({"Config": "Configs/Settings/" + name, "Element": "Screens/Parts/Settings" + name, "UiTag": 0})
    save_json(os.path.join(configs, "SettingsContainer.asset.json"),
              {"type": "CommonSettingsContainer", "Info": {"_android": {"Infos": infos}, "_ios": {"Infos": infos}}})
    save_json(os.path.join(ROOT, "Screens", "CommonSettingsPopup.prefab.json"), popup())
    add_terms()


if __name__ == "__main__":
    build()
