#!/usr/bin/env python3
"""The character skins of the content pack and where a player meets them.

- The skins family (Configs/Skins/Skins default): the default skin, three skins bought with
  coins, one for videos, one for premium currency and three progress skins (one drawn first).
  A skin colours the body and legs of a crowd member and may put a hat on its head; its
  materials are under Materials/Skins/, its icons under Sprites/Skins/.
- The crowd members and their ragdolls get a skin controller over those parts (the hat is an
  object of its own under the head, hidden unless a skin names it).
- The win screen gets the progress-skin bar (y 0.67-0.80; the title moves above it): each win
  fills it by the settings' step, and a full bar opens the progress-skin popup, which shows the
  skin on a preview figure with Get (a video) and Skip, its finished tween bar under the figure
  and sparkles around it (a particle part drawn in the UI, on real time).
- Texts by skin type: the bar's label and the popup's title come from the entry of the skin's
  type (`SKIN_TYPE_TEXTS`).

Run through scripts/make_screens.py (the popup and the bar) and scripts/make_characters.py (the
controllers); running it again writes the same files.
"""

import json
import os

import make_settings
from pack_build import ROOT as CONTENT, color, obj, ref, write
from pack_json import save_json

RES = os.path.join(CONTENT, "Resources")
SKIN_ASSETS = "Configs/Skins/Skins"
CONFIG = "Configs/Skins/Skins default"
SETTINGS = "Configs/Skins/Progress skin settings"
FONT = "Fonts/DejaVuSans-Bold"
DARK = {"r": 0.1, "g": 0.12, "b": 0.2, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
TRACK = {"r": 0.25, "g": 0.27, "b": 0.34, "a": 1}
GREEN = {"r": 0.16, "g": 0.7, "b": 0.36, "a": 1}
GOLD = {"r": 0.98, "g": 0.78, "b": 0.2, "a": 1}
GREY = (150, 154, 165)
# Percent a win adds, and what a progress skin needs: the fifth win completes one.
PROGRESS_STEP, PROGRESS_NEEDED = 20, 100

# id: (asset name, torso colour, legs colour, hat colour or None, requirements, rarity)
SKINS = {
    "default": ("Default", None, None, None, [("None", 0)], "common"),
    "crimson": ("Crimson", (0.85, 0.2, 0.25), (0.35, 0.1, 0.12), None, [("MainCurrency", 300)], "common"),
    "forest": ("Forest", (0.15, 0.6, 0.3), (0.1, 0.3, 0.15), None, [("MainCurrency", 600)], "common"),
    "sunset": ("Sunset", (0.96, 0.55, 0.15), (0.45, 0.25, 0.1), (0.96, 0.55, 0.15), [("MainCurrency", 1000)], "common"),
    "violet": ("Violet", (0.55, 0.3, 0.85), (0.25, 0.15, 0.4), None, [("Ads", 3)], "common"),
    "golden": ("Golden", (0.95, 0.78, 0.2), (0.5, 0.38, 0.1), (0.2, 0.2, 0.22), [("PremiumCurrency", 50)], "epic"),
    "ninja": ("Ninja", (0.12, 0.12, 0.14), (0.08, 0.08, 0.1), (0.8, 0.1, 0.12), [("PercentProgress", PROGRESS_NEEDED)], "epic"),
    "agent": ("Agent", (0.92, 0.92, 0.95), (0.15, 0.15, 0.18), (0.1, 0.1, 0.12), [("PercentProgress", PROGRESS_NEEDED)], "epic"),
    "royal": ("Royal", (0.45, 0.15, 0.6), (0.25, 0.1, 0.35), (0.98, 0.8, 0.2), [("PercentProgress", PROGRESS_NEEDED)], "epic"),
}
DEFAULT_TORSO = "Materials/Skins/Crowd"
# Enumerations are written as their numbers.
GET_TYPES = {"MainCurrency": 0, "PremiumCurrency": 1, "Ads": 5, "PercentProgress": 6, "None": 7}
SKIN_TYPES = {"Hat": 2, "Torso": 5, "Legs": 7}
FIRST_PROGRESS, OTHER_PROGRESS = ["ninja"], ["agent", "royal"]
HAT_MESH = "Builtin/Cylinder"
# Per skin type: the bar's label term and the popup's title term.
SKIN_TYPE_TEXTS = {"default": ("SkinBar/Outfit", "SkinPopup/Outfit")}
SPARKLE = "Materials/Skins/Sparkle"
VISIBILITY = {"Default": 1, "Ui": 2}

TERMS = {
    "English": {"Skins/default": "Recruit", "Skins/crimson": "Crimson", "Skins/forest": "Forest",
                "Skins/sunset": "Sunset", "Skins/violet": "Violet", "Skins/golden": "Golden",
                "Skins/ninja": "Ninja", "Skins/agent": "Agent", "Skins/royal": "Royal",
                "SkinBar/Label": "New skin", "SkinPopup/Title": "New skin unlocked!",
                "SkinPopup/Get": "Get it", "SkinPopup/Skip": "No thanks",
                "SkinBar/Outfit": "Next outfit", "SkinBar/More": "+%d%%" % PROGRESS_STEP, "SkinPopup/Outfit": "New outfit unlocked!"},
    "German": {"Skins/default": "Rekrut", "Skins/crimson": "Karmesin", "Skins/forest": "Wald",
               "Skins/sunset": "Abendrot", "Skins/violet": "Violett", "Skins/golden": "Golden",
               "Skins/ninja": "Ninja", "Skins/agent": "Agent", "Skins/royal": "König",
               "SkinBar/Label": "Neuer Skin", "SkinPopup/Title": "Neuer Skin frei!",
               "SkinPopup/Get": "Holen", "SkinPopup/Skip": "Nein danke",
               "SkinBar/Outfit": "Nächstes Outfit", "SkinBar/More": "+%d%%" % PROGRESS_STEP, "SkinPopup/Outfit": "Neues Outfit frei!"},
    "Hebrew": {"Skins/default": "טירון", "Skins/crimson": "ארגמן", "Skins/forest": "יער",
               "Skins/sunset": "שקיעה", "Skins/violet": "סגול", "Skins/golden": "זהוב",
               "Skins/ninja": "נינג'ה", "Skins/agent": "סוכן", "Skins/royal": "מלכותי",
               "SkinBar/Label": "סקין חדש", "SkinPopup/Title": "סקין חדש נפתח!",
               "SkinPopup/Get": "קבלו", "SkinPopup/Skip": "לא תודה",
               "SkinBar/Outfit": "התלבושת הבאה", "SkinBar/More": "+%d%%" % PROGRESS_STEP, "SkinPopup/Outfit": "תלבושת חדשה נפתחה!"},
}


def material(skin_id, part):
    return "Materials/Skins/%s%s" % (SKINS[skin_id][0], part)


def parts(skin_id):
    """The skin's body parts: (skin type, material path, colour) for each it names."""
    name, torso, legs, hat, _, _ = SKINS[skin_id]
    if torso is None:
        return [("Torso", DEFAULT_TORSO, (0.18, 0.55, 0.95)), ("Legs", DEFAULT_TORSO, (0.18, 0.55, 0.95))]
    out = [("Torso", material(skin_id, "Torso"), torso), ("Legs", material(skin_id, "Legs"), legs)]
    if hat:
        out.append(("Hat", material(skin_id, "Hat"), hat))
    return out


# --- materials, icons, assets -------------------------------------------------------------------

def write_materials():
    write("Resources/%s.material.json" % SPARKLE, {"shader": "Particles/Standard Unlit", "color": color(1.0, 0.88, 0.35)})
    for skin_id in SKINS:
        for _, path, c in parts(skin_id):
            if path != DEFAULT_TORSO:
                write("Resources/%s.material.json" % path,
                      {"shader": "Standard", "color": color(*c), "properties": {"_Glossiness": 0.2}})


def figure(torso, legs, hat):
    """A 128x128 icon of a member in the skin: head, body, legs and the hat when there is one."""
    skin_tone = (245, 204, 168)

    def rgb(c):
        return tuple(int(round(v * 255)) for v in c)

    t, l, h = rgb(torso), rgb(legs), rgb(hat) if hat else None

    def pixel(x, y):
        if h and 20 <= y < 34 and 44 <= x < 84:
            return h + (255,)
        if (x - 64) ** 2 + (y - 44) ** 2 <= 15 ** 2:
            return skin_tone + (255,)
        if 60 <= y < 92 and 42 <= x < 86:
            return t + (255,)
        if 92 <= y < 120 and (46 <= x < 60 or 68 <= x < 82):
            return l + (255,)
        return (0, 0, 0, 0)
    return pixel


def write_icons():
    from make_screens import write_png
    os.makedirs(os.path.join(RES, "Textures", "Skins"), exist_ok=True)
    for skin_id in SKINS:
        colours = {kind: c for kind, _, c in parts(skin_id)}
        grey = tuple(v / 255 for v in GREY)
        for suffix, torso, legs, hat in (("", colours["Torso"], colours["Legs"], colours.get("Hat")),
                                         ("Locked", grey, grey, grey if "Hat" in colours else None)):
            name = SKINS[skin_id][0] + suffix
            write_png(os.path.join(RES, "Textures", "Skins", name + ".png"), 128, 128, figure(torso, legs, hat))
            write("Resources/Sprites/Skins/%s.sprite.json" % name,
                  {"texture": "Textures/Skins/" + name, "rect": {"x": 0, "y": 0, "width": 128, "height": 128},
                   "pivot": [0.5, 0.5], "pixelsPerUnit": 100})


def write_assets():
    for skin_id, (name, _, _, _, needs, rarity) in SKINS.items():
        elements = []
        for kind, path, _ in parts(skin_id):
            element = {"Type": SKIN_TYPES[kind], "Materials": [path]}
            if kind == "Hat":
                element["Mesh"] = HAT_MESH
            elements.append(element)
        write("Resources/%s/%s.asset.json" % (SKIN_ASSETS, name), {
            "type": "DefaultSkinReward", "name": name,
            "_sprite": "Sprites/Skins/" + name, "_inactiveSprite": "Sprites/Skins/%sLocked" % name,
            "_skin": {"SkinId": skin_id, "UnlockType": ""}, "_skinName": "Skins/" + skin_id,
            "_skinType": "default", "_skinRarity": rarity, "_weight": 1,
            "_skinGetInfos": [{"Type": GET_TYPES[kind], "Value": value} for kind, value in needs],
            "_skinInfo": {"SkinElements": elements}})
    path_of = {skin_id: "%s/%s" % (SKIN_ASSETS, SKINS[skin_id][0]) for skin_id in SKINS}
    write("Resources/%s.asset.json" % CONFIG, {
        "type": "SkinsResourcesConfig", "name": os.path.basename(CONFIG),
        "DefaultSkins": [path_of["default"]],
        "AvailableSkins": [path_of[s] for s in SKINS],
        "FirstPriorityProgressSkins": [path_of[s] for s in FIRST_PROGRESS],
        "AvailableProgressSkins": [path_of[s] for s in OTHER_PROGRESS]})
    write("Resources/%s.asset.json" % SETTINGS, {
        "type": "ProgressSkinSettings", "name": os.path.basename(SETTINGS), "ProgressForAdd": PROGRESS_STEP,
        "ProgressTextFormat": "{0}%", "AddProgressAdPlacement": "add_skin_progress_screen",
        "AddSkinAdPlacement": "add_skin_screen"})


def list_config():
    """The family's configuration among the game scene's configurations (found by "default")."""
    path = os.path.join(CONTENT, "Scenes", "Game.scene.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)

    def walk(o):
        for c in o.get("components", []):
            if "_gameConfigs" in c and CONFIG not in c["_gameConfigs"]:
                c["_gameConfigs"].append(CONFIG)
        for ch in o.get("children", []):
            walk(ch)
    for root in scene.get("roots", scene.get("objects", [])):
        walk(root)
    save_json(path, scene)


def build():
    write_materials()
    write_icons()
    write_assets()
    list_config()
    make_settings.add_terms(TERMS)


# --- the characters' skin controller (called by make_characters) ---------------------------------

def find(children, name):
    for o in children:
        if o["name"] == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def skin_controller(ids, children, layer):
    """Adds the hat under the head and gives the controller over body, legs and hat."""
    head = find(children, "Head")
    hat = obj(ids, "Hat", [{"type": "MeshFilter", "id": ids(), "sharedMesh": HAT_MESH},
                           {"type": "MeshRenderer", "id": ids(), "sharedMaterials": [DEFAULT_TORSO], "enabled": False}],
              pos=(0, 0.55, 0), scale=(0.95, 0.22, 0.95), layer=layer)
    head.setdefault("children", []).append(hat)
    containers = []
    for kind, name in (("Torso", "Body"), ("Legs", "LegLMesh"), ("Legs", "LegRMesh"), ("Hat", "Hat")):
        o = find(children, name)
        filter_id = next(c["id"] for c in o["components"] if c["type"] == "MeshFilter")
        renderer_id = next(c["id"] for c in o["components"] if c["type"] == "MeshRenderer")
        containers.append({"SkinType": SKIN_TYPES[kind], "Renderer": ref(renderer_id), "Filter": ref(filter_id)})
    return {"type": "CharacterMeshRendererSkinController", "id": ids(), "_skinContainers": containers}


# --- the win screen's bar and the popup -----------------------------------------------------------

# What make_screens drops before it adds its own children (so ids do not drift from run to run).
ADDED = {"ProgressSkin"}


def text(ids, name, term, transform, size, colour):
    """A text shown through the localisation: the term's translation in the current language."""
    from make_meta import plain_text
    made = plain_text(ids, name, TERMS["English"][term], transform, size, colour)
    made["components"].append({"type": "TextUniversal", "id": ids(),
                               "_text": {"ref": made["components"][0]["id"]}, "_defaultText": term})
    return made


def labelled_button(ids, name, term, transform, colour, size):
    image_id, button_id = ids(), ids()
    from make_screens import rect
    return button_id, {"id": ids(), "name": name, "layer": "UI", "transform": transform,
                       "components": [{"type": "Image", "id": image_id, "color": colour},
                                      {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}}],
                       "children": [text(ids, "Label", term, rect((0, 0), (1, 1), (-24, 0)), size, WHITE)]}


def win_bar(data, root, ids):
    """The bar towards the progress skin, in the band over the win's count; the title above it."""
    from make_meta import drop, filled, plain_text
    from make_screens import rect, screen_component
    drop(root, ADDED)
    for ch in root["children"]:
        if ch.get("name") == "Title":
            ch["transform"] = rect((0.05, 0.8), (0.95, 0.9))
    fill_id, icon_id, percent_id, empty_id, bar_id, controller_id = ids(), ids(), ids(), ids(), ids(), ids()
    icon = {"id": ids(), "name": "Icon", "layer": "UI", "transform": rect((0.04, 0.05), (0.2, 0.95)),
            "components": [{"type": "Image", "id": icon_id, "preserveAspect": True, "raycastTarget": False}]}
    percent = plain_text(ids, "Percent", "0%", rect((0, 0), (1, 1)), 44, WHITE, percent_id)
    bar = {"id": bar_id, "name": "Bar", "layer": "UI", "transform": rect((0.24, 0.18), (0.76, 0.55)),
           "components": [{"type": "Image", "id": ids(), "color": TRACK, "raycastTarget": False}],
           "children": [filled(ids, "Fill", GOLD, fill_id, 0), percent]}
    label = text(ids, "Label", "SkinBar/Label", rect((0.24, 0.6), (0.96, 1)), 44, DARK)
    label_text = label["components"][1]["id"]
    # One more step for a rewarded video, beside the bar (tappable while a video is ready).
    from make_screens import video_ready_switch
    more_id, more = labelled_button(ids, "AddProgressButton", "SkinBar/More", rect((0.79, 0.08), (0.98, 0.62)), GREEN, 34)
    video_ready_switch(ids, more)
    empty = {"id": empty_id, "name": "AllOwned", "layer": "UI", "active": False, "transform": rect((0, 0), (1, 1)),
             "components": [{"type": "Image", "id": ids(), "color": {"r": 0.93, "g": 0.94, "b": 0.97, "a": 1}}]}
    block = {"id": ids(), "name": "ProgressSkin", "layer": "UI", "transform": rect((0.1, 0.67), (0.9, 0.8)),
             "components": [{"type": "ProgressSkinUiController", "id": controller_id,
                             "_progressImage": ref(fill_id), "_rewardImage": ref(icon_id),
                             "_progressText": ref(percent_id), "_isAutomaticControl": True,
                             "_addProgressButton": ref(more_id),
                             "_animationDelayToFill": 1, "_animationFillTime": 1,
                             "_emptyRewardSwitcher": {"enabledSceneObjects": [ref(empty_id)], "disabledSceneObjects": []},
                             "_progressSkinScreenType": "ProgressSkinScreen",
                             "_infoSkinScreenSettings": [{"NumberScreenSkinSettings": 0, "SkinSettings": SETTINGS}],
                             "_newSkinText": ref(label_text),
                             "_infos": [{"Type": kind, "Text": bar_term} for kind, (bar_term, _) in SKIN_TYPE_TEXTS.items()]}],
             "children": [icon, label, bar, more, empty]}
    root["children"].append(block)
    screen_component(data, "FinishWinScreen")["_skinUiController"] = ref(controller_id)


def popup():
    """The popup over the win screen: the skin on a preview figure, its name, Get (a video) and Skip."""
    from make_meta import Ids, popup_root
    from make_screens import rect, save
    ids = Ids(100)
    images = {}

    def part(name, kind, area, c):
        images.setdefault(kind, [])
        image_id = ids()
        images[kind].append(image_id)
        return {"id": ids(), "name": name, "layer": "UI", "transform": rect(*area),
                "components": [{"type": "Image", "id": image_id, "color": c, "raycastTarget": False}]}
    skin_tone = {"r": 0.96, "g": 0.8, "b": 0.66, "a": 1}
    crowd = {"r": 0.18, "g": 0.55, "b": 0.95, "a": 1}
    head = {"id": ids(), "name": "Head", "layer": "UI", "transform": rect((0.38, 0.66), (0.62, 0.86)),
            "components": [{"type": "Image", "id": ids(), "color": skin_tone, "raycastTarget": False}]}
    preview = {"id": ids(), "name": "Preview", "layer": "UI", "transform": rect((0.3, 0.36), (0.7, 0.78)),
               "children": [head,
                            part("Hat", "Hat", ((0.32, 0.84), (0.68, 0.95)), crowd),
                            part("Body", "Torso", ((0.3, 0.34), (0.7, 0.66)), crowd),
                            part("LegL", "Legs", ((0.33, 0.04), (0.47, 0.34)), crowd),
                            part("LegR", "Legs", ((0.53, 0.04), (0.67, 0.34)), crowd)]}
    controller_id, visuals_id = ids(), ids()
    preview["components"] = [{"type": "CharacterUiImageSkinController", "id": controller_id, "_skinContainers": [
        {"SkinType": SKIN_TYPES[kind], "Image": ref(i)} for kind, refs in images.items() for i in refs]},
        {"type": "CommonVisualPartSkinController", "id": visuals_id, "_type": VISIBILITY["Ui"]}]
    preview["children"].append(sparkles(ids))
    get_id, get = labelled_button(ids, "GetButton", "SkinPopup/Get", rect((0.15, 0.2), (0.85, 0.3)), GREEN, 52)
    skip_id, skip = labelled_button(ids, "SkipButton", "SkinPopup/Skip", rect((0.3, 0.06), (0.7, 0.15)), DARK, 40)
    title = text(ids, "Title", "SkinPopup/Title", rect((0.04, 0.82), (0.96, 0.94)), 52, DARK)
    title_text = title["components"][1]["id"]
    panel = {"id": ids(), "name": "Panel", "layer": "UI", "transform": rect((0.06, 0.2), (0.94, 0.8)),
             "components": [{"type": "Image", "id": ids(), "color": {"r": 0.93, "g": 0.94, "b": 0.97, "a": 1}}],
             "children": [title, preview, tween_bar(ids), get, skip]}
    from make_screens import video_ready_switch
    video_ready_switch(ids, get)
    save("ProgressSkinScreen", popup_root("ProgressSkinScreen", [
        {"type": "ProgressSkinScreen", "id": 5, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3},
         "closeButtons": [], "_getButton": ref(get_id),
         "_skipButton": ref(skip_id), "_addSkinAdPlacement": "add_skin_screen", "_invokeDelay": 0.3,
         "_hideDelay": 0.6, "_shouldHideAfterComplete": True, "_shouldDisableOtherSkins": True,
         "_characterSkinControllers": [ref(controller_id), ref(visuals_id)], "_newSkinText": ref(title_text),
         "_uiInfos": [{"Type": kind, "Text": title_term} for kind, (_, title_term) in SKIN_TYPE_TEXTS.items()]}],
        [panel]))


def tween_bar(ids):
    """The finished skin's bar under the preview (the popup's show data carries the skin): full,
    with its percentage; its completion needs no buttons (Get and Skip are the popup's)."""
    from make_meta import filled, plain_text
    from make_screens import rect
    fill_id, percent_id, universal_id, element_id, strategy_id = ids(), ids(), ids(), ids(), ids()
    percent = plain_text(ids, "Percent", "100%", rect((0, 0), (1, 1)), 34, WHITE, percent_id)
    percent["components"].append({"type": "TextUniversal", "id": universal_id, "_text": ref(percent_id)})
    return {"id": ids(), "name": "ProgressBar", "layer": "UI", "transform": rect((0.2, 0.305), (0.8, 0.355)),
            "components": [{"type": "Image", "id": ids(), "color": TRACK, "raycastTarget": False},
                           {"type": "DynamicUiElement", "id": element_id, "_animationsSettings": [
                               {"type": "ProgressSkinUiTweenSettings", "Duration": 1, "Ease": 1, "HideEase": 1}]},
                           {"type": "ProgressSkinUiTweenImplementation", "id": strategy_id},
                           {"type": "ProgressSkinUiTweenController", "id": ids(), "_progressImage": ref(fill_id),
                            "_progressText": ref(universal_id), "_tweenImplementation": ref(strategy_id),
                            "_progressSkinDynamicElement": ref(element_id), "_completeFillingDelay": 0.5,
                            "_infoSkinScreenSettings": [{"NumberScreenSkinSettings": 0, "SkinSettings": SETTINGS}]}],
            "children": [filled(ids, "Fill", GOLD, fill_id, 0), percent]}


def sparkles(ids):
    """Gold sparkles around the preview figure: a particle part the popup draws in the UI layer."""
    from make_screens import rect
    system_id = ids()
    system = {"type": "ParticleSystem", "id": system_id,
              "main": {"duration": 1.0, "loop": True, "startLifetime": 1.0, "startSpeed": 60, "startSize": 14,
                       "startColor": color(1.0, 0.88, 0.35), "playOnAwake": True, "maxParticles": 40},
              "emission": {"rateOverTime": 14}}
    renderer = {"type": "ParticleSystemRenderer", "id": ids(), "renderMode": 0, "sharedMaterials": [SPARKLE]}
    impl = {"type": "CommonSkinVisualPartParticleImpl", "_particles": [ref(system_id)], "_infos": {"_infos": [
        {"State": VISIBILITY["Default"], "Value": {"Layer": {"id": 0}, "IndexOffset": 0, "UseUnscaled": False}},
        {"State": VISIBILITY["Ui"], "Value": {"Layer": {"id": 1}, "IndexOffset": 11, "UseUnscaled": True}}]}}
    return {"id": ids(), "name": "Sparkles", "layer": "UI", "transform": rect((0.5, 0.5), (0.5, 0.5)),
            "components": [system, renderer, {"type": "CommonSkinVisualPart", "id": ids(), "_impls": [impl]}]}


def patch_screens(patch):
    patch("FinishWinScreen", win_bar, replaces_added=False)
    popup()


if __name__ == "__main__":
    build()
