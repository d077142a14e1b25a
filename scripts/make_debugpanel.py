#!/usr/bin/env python3
"""The debug panel of development builds: its manager template, one widget template per entry
kind, the container naming them, and the builder object of the game scene.

The panel's button sits top left over everything (mirroring the menu's settings gear); the
panel is a full-screen column of entries with the test ad buttons and the close button at its
foot. Its words are plain English: testers read them, players never see them (a build without
development tools has no panel). Laid out for 1080x1920 by anchors. Run from the repository root
through scripts/make_screens.py (or alone); running it again writes the same files.
"""

import json
import os

from make_settings import rect
from pack_json import max_id, save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PREFABS = os.path.join(ROOT, "Resources", "Prefabs")
PARTS = os.path.join(PREFABS, "Marketing")
CONFIGS = os.path.join(ROOT, "Resources", "Configs", "Marketing")
SCENE = os.path.join(ROOT, "Scenes", "Game.scene.json")
FONT = "Fonts/DejaVuSans-Bold"
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
DARK = {"r": 0.1, "g": 0.12, "b": 0.2, "a": 1}
BACK = {"r": 0.04, "g": 0.05, "b": 0.09, "a": 0.92}
FIELD = {"r": 0.92, "g": 0.93, "b": 0.96, "a": 1}
APPLY = {"r": 0.25, "g": 0.62, "b": 1, "a": 1}
RED = {"r": 0.85, "g": 0.3, "b": 0.3, "a": 1}
GREEN = {"r": 0.16, "g": 0.7, "b": 0.36, "a": 1}
ENTRY_HEIGHT = 80
# Above the screens and popups of the screens manager.
SORTING = 500


class Ids:
    def __init__(self, start=0):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next


def node(ids, name, transform, components=(), children=(), active=True):
    o = {"id": ids(), "name": name, "layer": "UI", "transform": transform, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def text(ids, name, words, transform, size=40, colour=WHITE, alignment=4, text_id=None):
    text_id = text_id or ids()
    return node(ids, name, transform, [{"type": "Text", "id": text_id, "text": words, "font": FONT, "fontSize": size,
                                         "alignment": alignment, "raycastTarget": False, "color": colour}])


def button(ids, name, words, transform, colour, extra=(), button_id=None):
    image_id, button_id = ids(), button_id or ids()
    return node(ids, name, transform,
                [{"type": "Image", "id": image_id, "color": colour},
                 {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}}] + list(extra),
                [text(ids, "Label", words, rect((0, 0), (1, 1)), 36, WHITE)])


def entry(name, kind, build):
    """An entry widget template: label on the left, the control and its apply button on the right."""
    ids = Ids()
    root_id = ids()
    label_id, apply_id = ids(), ids()
    component = {"type": kind, "id": ids(), "_label": {"ref": label_id}}
    children = build(ids, component, label_id, apply_id)
    if any(c.get("name") == "Apply" for c in children):
        component["_applyButton"] = {"ref": apply_id}
    root = {"id": root_id, "name": name, "layer": "UI", "transform": rect((0, 1), (1, 1), (0, ENTRY_HEIGHT)),
            "components": [component], "children": children}
    save_json(os.path.join(PARTS, name + ".prefab.json"), {"root": root})
    return "Prefabs/Marketing/" + name


def left_label(ids, label_id, right=0.45):
    return text(ids, "Name", "", rect((0, 0), (right, 1)), 34, WHITE, 3, label_id)


def apply_button(ids, apply_id):
    return button(ids, "Apply", "Apply", rect((0.8, 0.08), (1, 0.92)), APPLY, button_id=apply_id)


def toggle_entry(ids, component, label_id, apply_id):
    background, check, toggle_id = ids(), ids(), ids()
    component["_toggle"] = {"ref": toggle_id}
    box = node(ids, "Toggle", rect((0.84, 0.1), (0.98, 0.9)),
               [{"type": "Image", "id": background, "color": FIELD},
                {"type": "Toggle", "id": toggle_id, "targetGraphic": {"ref": background}, "graphic": {"ref": check},
                 "isOn": False}],
               [node(ids, "Checkmark", rect((0.15, 0.15), (0.85, 0.85)),
                     [{"type": "Image", "id": check, "color": GREEN, "raycastTarget": False}])])
    return [left_label(ids, label_id, 0.8), box]


def field_entry(ids, component, label_id, apply_id):
    background, field_id, shown = ids(), ids(), ids()
    component["_text"] = {"ref": field_id}
    field = node(ids, "Field", rect((0.47, 0.08), (0.78, 0.92)),
                 [{"type": "Image", "id": background, "color": FIELD},
                  {"type": "InputField", "id": field_id, "targetGraphic": {"ref": background},
                   "textComponent": {"ref": shown}}],
                 [text(ids, "Text", "", rect((0.04, 0), (0.96, 1)), 34, DARK, 3, shown)])
    return [left_label(ids, label_id), field, apply_button(ids, apply_id)]


def enum_entry(ids, component, label_id, apply_id):
    background, dropdown_id, caption, template_rect, item = ids(), ids(), ids(), ids(), ids()
    component["_dropdown"] = {"ref": dropdown_id}
    listed = node(ids, "Template", rect((0, 0), (1, 0), (0, 600), (0, -300), template_rect), active=False)
    look = text(ids, "ItemLook", "", rect((0, 0), (1, 1)), 30, DARK, 3, item)
    look["active"] = False
    dropdown = node(ids, "Dropdown", rect((0.47, 0.08), (0.78, 0.92)),
                    [{"type": "Image", "id": background, "color": FIELD},
                     {"type": "Dropdown", "id": dropdown_id, "targetGraphic": {"ref": background},
                      "captionText": {"ref": caption}, "templateRect": {"ref": template_rect},
                      "itemText": {"ref": item}, "itemHeight": 56}],
                    [text(ids, "Caption", "", rect((0.04, 0), (0.96, 1)), 30, DARK, 3, caption), listed, look])
    return [left_label(ids, label_id), dropdown, apply_button(ids, apply_id)]


def button_entry(ids, component, label_id, apply_id):
    # The whole entry is the button; its label is the entry's name.
    image_id = ids()
    component["_applyButton"] = {"ref": apply_id}
    return [node(ids, "Press", rect((0.1, 0.08), (0.9, 0.92)),
                 [{"type": "Image", "id": image_id, "color": APPLY},
                  {"type": "Button", "id": apply_id, "targetGraphic": {"ref": image_id}}],
                 [text(ids, "Name", "", rect((0, 0), (1, 1)), 34, WHITE, 4, label_id)])]


def label_entry(ids, component, label_id, apply_id):
    return [text(ids, "Caption", "", rect((0, 0), (1, 1)), 36, {"r": 1, "g": 0.85, "b": 0.3, "a": 1}, 4, label_id)]


def overlay_canvas(ids, name, order, children, extra=()):
    canvas_id = ids()
    return canvas_id, node(ids, name, rect((0, 0), (1, 1)),
                           [{"type": "Canvas", "id": canvas_id, "sortingOrder": order, "overrideSorting": True},
                            {"type": "CanvasScaler", "id": ids(), "uiScaleMode": 1, "referenceResolution": [1080, 1920],
                             "screenMatchMode": 0, "matchWidthOrHeight": 0},
                            {"type": "GraphicRaycaster"}] + list(extra), children)


def manager():
    ids = Ids()
    root_id = ids()
    settings_id, menu_id, entries_rect, container = ids(), ids(), ids(), "Configs/Marketing/UiElementsContainer"

    # The button: top left, where the gear sits top right.
    group_id, button_rect, menu_button = ids(), ids(), ids()
    menu_canvas_ids = Ids(200)
    menu_canvas, menu_canvas_node = overlay_canvas(menu_canvas_ids, "MenuCanvas", SORTING, [])
    press = button(menu_canvas_ids, "MenuButton", "DBG", rect((0, 1), (0, 1), (150, 150), (110, -300), button_rect),
                   RED, [{"type": "CanvasGroup", "id": group_id},
                         {"type": "MarketingMenuElement", "id": menu_id, "_canvas": {"ref": menu_canvas},
                          "_canvasGroup": {"ref": group_id}, "_rectTransform": {"ref": button_rect},
                          "_button": {"ref": menu_button}}], menu_button)
    menu_canvas_node["children"] = [press]

    panel_ids = Ids(400)
    close_id = panel_ids()
    column = node(panel_ids, "Entries", rect((0.04, 0.165), (0.96, 0.975), rect_id=entries_rect),
                  [{"type": "VerticalLayoutGroup", "id": panel_ids(), "spacing": 6, "childControlWidth": True,
                    "childControlHeight": False, "childForceExpandWidth": True, "childForceExpandHeight": False,
                    "childAlignment": 1}])
    interstitial = button(panel_ids, "TestInterstitial", "Test interstitial", rect((0.04, 0.095), (0.49, 0.155)), APPLY)
    interstitial["components"].append({"type": "TestAdInterstitialButton", "id": panel_ids(),
                                       "button": {"ref": interstitial["components"][1]["id"]}})
    rewarded = button(panel_ids, "TestRewarded", "Test rewarded", rect((0.51, 0.095), (0.96, 0.155)), APPLY)
    rewarded["components"].append({"type": "TestAdRewardedButton", "id": panel_ids(),
                                   "button": {"ref": rewarded["components"][1]["id"]}})
    close = button(panel_ids, "Close", "Close", rect((0.3, 0.02), (0.7, 0.08)), RED, button_id=close_id)
    background = node(panel_ids, "Background", rect((0, 0), (1, 1)), [{"type": "Image", "id": panel_ids(), "color": BACK}])
    panel_canvas, panel_node = overlay_canvas(panel_ids, "SettingsCanvas", SORTING + 1,
                                              [background, column, interstitial, rewarded, close],
                                              [{"type": "MarketingSettingsElement", "id": settings_id,
                                                "_closeButton": {"ref": close_id}}])
    panel_node["components"][-1]["_canvas"] = {"ref": panel_canvas}

    root = {"id": root_id, "name": "MarketingManager", "transform": {"type": "Transform"},
            "components": [{"type": "MarketingManager", "id": ids(), "_marketingSettingsElement": {"ref": settings_id},
                            "_elementsRoot": {"ref": entries_rect}, "_uiElementsContainer": container,
                            "_marketingMenuElement": {"ref": menu_id}}],
            "children": [menu_canvas_node, panel_node]}
    save_json(os.path.join(PREFABS, "MarketingManager.prefab.json"), {"root": root})


IMPACTS = ["Light", "Medium", "Heavy", "Selection", "Success", "Warning", "Failure"]


def timeline_mark():
    """A mark of the pattern editor's timeline: its name, a frame lit while selected, a remove button."""
    ids = Ids()
    root_id, rect_id, image_id, listener_id, name_id, frame, switch_id, remove_id = (ids() for _ in range(8))
    frame_node = {"id": frame, "name": "Selected", "layer": "UI", "transform": rect((0, 0), (1, 1), (12, 12)),
                  "components": [{"type": "Image", "id": ids(), "color": GREEN, "raycastTarget": False}]}
    remove = button(ids, "Remove", "x", rect((0, 1), (1, 1), (0, 50), (0, 30)), RED, button_id=remove_id)
    root = {"id": root_id, "name": "TimelineMark", "layer": "UI",
            "transform": rect((0, 0.1), (0, 0.9), (70, 0), rect_id=rect_id),
            "components": [{"type": "Image", "id": image_id, "color": APPLY},
                           {"type": "TapticCreateElementListener", "id": listener_id},
                           {"type": "SwitchableUiGoElement", "id": switch_id,
                            "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": frame}], "disabledSceneObjects": []}},
                           {"type": "SingleTapticCreateUiElement", "id": ids(), "_currentRect": {"ref": rect_id},
                            "_dragListener": {"ref": listener_id}, "_selectionSwitcher": {"ref": switch_id},
                            "_removeButton": {"ref": remove_id}, "_name": {"ref": name_id}}],
            "children": [frame_node, text(ids, "Name", "", rect((0, 0), (1, 1)), 18, WHITE, 4, name_id), remove]}
    save_json(os.path.join(PARTS, "TimelineMark.prefab.json"), {"root": root})
    return "Prefabs/Marketing/TimelineMark"


def input_field(ids, name, transform, words=""):
    background, field_id, shown = ids(), ids(), ids()
    return field_id, node(ids, name, transform,
                          [{"type": "Image", "id": background, "color": FIELD},
                           {"type": "InputField", "id": field_id, "targetGraphic": {"ref": background},
                            "textComponent": {"ref": shown}, "text": words}],
                          [text(ids, "Text", words, rect((0.04, 0), (0.96, 1)), 34, DARK, 3, shown)])


def haptics_demo(mark):
    """The haptics demo: impact buttons, two loops, a custom vibration and the pattern editor."""
    ids = Ids()
    root_id, close_id = ids(), ids()
    children = [node(ids, "Background", rect((0, 0), (1, 1)), [{"type": "Image", "id": ids(), "color": BACK}]),
                text(ids, "Title", "Haptics", rect((0, 0.93), (1, 0.99)), 56)]
    for i, impact in enumerate(IMPACTS):
        col, row = i % 4, i // 4
        x0, y1 = 0.04 + col * 0.235, 0.91 - row * 0.07
        b = button(ids, impact, impact, rect((x0, y1 - 0.06), (x0 + 0.22, y1)), APPLY)
        b["components"].append({"type": "DemoTapticCallButton", "id": ids(), "button": {"ref": b["components"][1]["id"]},
                                "impactFeedbackType": i, "_name": {"ref": b["children"][0]["components"][0]["id"]}})
        children.append(b)
    for i, (impact, delay) in enumerate([(1, 0.3), (0, 0.5)]):
        x0 = 0.04 + i * 0.47
        b = button(ids, "Loop" + IMPACTS[impact], "Loop %s every %g s" % (IMPACTS[impact], delay),
                   rect((x0, 0.7), (x0 + 0.45, 0.76)), GREEN)
        b["components"].append({"type": "DemoTapticLoopButton", "id": ids(), "button": {"ref": b["components"][1]["id"]},
                                "_loopImpactInfo": {"ImpactFeedback": impact, "Delay": delay}})
        children.append(b)
    amplitude, amplitude_node = input_field(ids, "Amplitude", rect((0.04, 0.61), (0.3, 0.67)), "128")
    duration, duration_node = input_field(ids, "Duration", rect((0.32, 0.61), (0.58, 0.67)), "60")
    custom = button(ids, "Custom", "Custom (amplitude, ms)", rect((0.6, 0.61), (0.96, 0.67)), GREEN)
    custom["components"].append({"type": "DemoTapticCustomVibration", "id": ids(),
                                 "button": {"ref": custom["components"][1]["id"]},
                                 "_amplitude": {"ref": amplitude}, "_frequency": {"ref": duration}})
    children += [amplitude_node, duration_node, custom]

    # The pattern editor.
    timeline_rect, valid_lamp, valid_switch, play_id, share_id, select_id = ids(), ids(), ids(), ids(), ids(), ids()
    select_label, select_apply = ids(), ids()
    select = {"type": "EnumUiElement", "id": select_id, "_label": {"ref": select_label}, "_applyButton": {"ref": select_apply}}
    select_node = {"id": ids(), "name": "AddImpact", "layer": "UI", "transform": rect((0.04, 0.5), (0.96, 0.56)),
                   "components": [select], "children": enum_entry(ids, select, select_label, select_apply)}
    select_node["children"][0]["components"][0]["text"] = "Add impact"
    for c in select_node["children"]:
        if c["name"] == "Apply":
            c["children"][0]["components"][0]["text"] = "Add"
    time_id, time_node = input_field(ids, "TotalTime", rect((0.3, 0.42), (0.56, 0.48)))
    lamp = {"id": valid_lamp, "name": "ValidTime", "layer": "UI", "transform": rect((0.58, 0.43), (0.62, 0.47)),
            "components": [{"type": "Image", "id": ids(), "color": GREEN, "raycastTarget": False}]}
    timeline = node(ids, "Timeline", rect((0.06, 0.26), (0.94, 0.38), rect_id=timeline_rect),
                    [{"type": "Image", "id": ids(), "color": FIELD}])
    play = button(ids, "Play", "Play", rect((0.04, 0.17), (0.49, 0.23)), GREEN, button_id=play_id)
    share = button(ids, "Share", "Share", rect((0.51, 0.17), (0.96, 0.23)), APPLY, button_id=share_id)
    close = button(ids, "Close", "Close", rect((0.3, 0.04), (0.7, 0.1)), RED, button_id=close_id)
    children += [select_node, text(ids, "TimeLabel", "Total seconds", rect((0.04, 0.42), (0.28, 0.48)), 34, WHITE, 3),
                 time_node, lamp, timeline, play, share, close]
    editor = {"type": "TapticCreateUiController", "id": ids(), "_tapticInfo": "Configs/Marketing/DemoPattern",
              "_playButton": {"ref": play_id}, "_shareButton": {"ref": share_id}, "_selectType": {"ref": select_id},
              "_time": {"ref": time_id}, "_createRoot": {"ref": timeline_rect},
              "_correctInputSwitchable": {"ref": valid_switch},
              "_createInfos": [{"ImpactType": i, "ElementTemplate": mark} for i in range(len(IMPACTS))]}
    switch = {"type": "SwitchableUiGoElement", "id": valid_switch,
              "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": valid_lamp}], "disabledSceneObjects": []}}
    canvas_ids = Ids(5000)
    _, canvas = overlay_canvas(canvas_ids, "HapticsDemo", SORTING + 10, children,
                               [{"type": "DemoTapticScreen", "id": canvas_ids(), "_closeButton": {"ref": close_id}},
                                editor, switch])
    canvas["id"] = root_id
    save_json(os.path.join(PARTS, "HapticsDemo.prefab.json"), {"root": canvas})
    # The pattern the editor starts with: two light taps and a heavy one half a second later.
    save_json(os.path.join(CONFIGS, "DemoPattern.asset.json"),
              {"type": "ComplexTapticInfo", "IsUnscaled": True,
               "Elements": [{"Time": 0, "Impact": 0}, {"Time": 0, "Impact": 0}, {"Time": 0.5, "Impact": 2}]})


def scene():
    """The builder object of the game scene (its own root object, replaced on every run)."""
    with open(SCENE, encoding="utf-8") as f:
        data = json.load(f)
    roots = [r for r in data["roots"] if r.get("name") != "MarketingBuilder"]
    used = max(max_id(r) for r in roots)
    roots.append({"id": used + 1, "name": "MarketingBuilder",
                  "components": [{"type": "LocalMarketingBuilder", "id": used + 2}]})
    data["roots"] = roots
    save_json(SCENE, data)


def build():
    os.makedirs(PARTS, exist_ok=True)
    os.makedirs(CONFIGS, exist_ok=True)
    toggle = entry("ToggleUi", "ToggleUiElement", toggle_entry)
    field = entry("FieldUi", "FieldUiElement", field_entry)
    choice = entry("EnumUi", "EnumUiElement", enum_entry)
    press = entry("ButtonUi", "LabelUiElement", button_entry)
    caption = entry("LabelUi", "LabelUiElement", label_entry)
    # By the FeatureType numbers: Toggle 1, IntField 2, FloatField 3, StringField 4, Enum 5, Button 6,
    # DoubleField 7, Label 8.
    kinds = [(1, toggle), (2, field), (3, field), (4, field), (5, choice), (6, press), (7, field), (8, caption)]
    save_json(os.path.join(CONFIGS, "UiElementsContainer.asset.json"),
              {"type": "UiElementsContainer", "_elementInfos": [{"Type": k, "UiElement": p} for k, p in kinds]})
    manager()
    haptics_demo(timeline_mark())
    scene()


if __name__ == "__main__":
    build()
