#!/usr/bin/env python3
"""The consent module's content: its settings asset and texts at the resource root, the flow's
steps, the GDPR window template, the company and brand logos, and the Devanagari font the
window's Hindi needs (copied from the system's Noto fonts with their licence).

The window is laid out for a 1080x1920 portrait screen by anchors and sorted above the loading
screen and the splash, since it shows while the game loads. Run from the repository root
through scripts/make_screens.py (or alone; the settings popup's two consent entries are
written by scripts/make_settings.py); running it again writes the same files.
"""

import os
import shutil

from pack_build import Ids
from pack_json import save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")
STEPS = "Consent/Steps/"
FONT = "Fonts/DejaVuSans"
FONT_BOLD = "Fonts/DejaVuSans-Bold"
HINDI_FONT = "Fonts/NotoSansDevanagari"
NOTO = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"
NOTO_LICENCE = "/usr/share/doc/fonts-noto-core/copyright"
COMPANY = "Quorvalen Studio"
DARK = {"r": 0.1, "g": 0.12, "b": 0.2, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
GREEN = {"r": 0.16, "g": 0.62, "b": 0.34, "a": 1}
LINK = {"r": 0.86, "g": 0.89, "b": 0.96, "a": 1}
# Sorted above the loading screen (150) and the splash (200).
SORTING_ORDER = 250

# The texts per language. Hebrew is written in reading order here and reversed for display by
# the window's converter; its description is the module's own, kept in display order in code.
LANGUAGES = [
    {"languageIso": "en-US", "GDPRHeader": "Privacy and terms",
     "GDPRDescription": "By using this app, I agree to the Terms of Use of <companyname> and confirm that I have "
                        "read its Privacy Policy.",
     "GDPRTermsButton": "Terms of Use", "GDPRPrivacyButton": "Privacy Policy", "GDPRAcceptButton": "Accept"},
    {"languageIso": "de-DE", "GDPRHeader": "Datenschutz und Bedingungen",
     "GDPRDescription": "Mit der Nutzung dieser App stimme ich den Nutzungsbedingungen von <companyname> zu und "
                        "bestätige, dass ich die Datenschutzerklärung gelesen habe.",
     "GDPRTermsButton": "Nutzungsbedingungen", "GDPRPrivacyButton": "Datenschutzerklärung",
     "GDPRAcceptButton": "Akzeptieren"},
    {"languageIso": "he-IL", "GDPRHeader": "פרטיות ותנאים",
     "GDPRDescription": "על ידי שימוש באפליקציה זו, אני מביע את הסכמתי לתנאי השימוש של <companyname> ומאשר "
                        "שקראתי את מדיניות הפרטיות.",
     "GDPRTermsButton": "תנאי שימוש", "GDPRPrivacyButton": "מדיניות פרטיות", "GDPRAcceptButton": "אני מסכים"},
    {"languageIso": "hi", "GDPRHeader": "गोपनीयता और शर्तें",
     "GDPRDescription": "इस ऐप का उपयोग करके, मैं <companyname> की उपयोग की शर्तों से सहमत हूँ और पुष्टि करता हूँ कि "
                        "मैंने गोपनीयता नीति पढ़ ली है।",
     "GDPRTermsButton": "उपयोग की शर्तें", "GDPRPrivacyButton": "गोपनीयता नीति", "GDPRAcceptButton": "स्वीकार करें"},
]
# The Hindi block: the text before and after the company name.
HINDI_BEFORE = "इस ऐप का उपयोग करके, मैं"
HINDI_AFTER = "की उपयोग की शर्तों से सहमत हूँ और पुष्टि करता हूँ कि मैंने गोपनीयता नीति पढ़ ली है।"

def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def text_object(ids, name, transform, value, size, colour=DARK, font=FONT, best_fit=True, min_size=18):
    object_id, text_id = ids(), ids()
    component = {"type": "Text", "id": text_id, "text": value, "font": font, "fontSize": size, "alignment": 4,
                 "raycastTarget": False, "color": colour}
    if best_fit:
        component.update({"resizeTextForBestFit": True, "resizeTextMinSize": min_size, "resizeTextMaxSize": size})
    return {"id": object_id, "name": name, "layer": "UI", "transform": transform, "components": [component]}, text_id


def button_object(ids, name, transform, colour, label, label_colour, label_size):
    object_id, image_id, button_id = ids(), ids(), ids()
    label_object, label_id = text_object(ids, "Label", rect((0.04, 0.04), (0.96, 0.96)), label, label_size, label_colour,
                                         FONT_BOLD)
    return ({"id": object_id, "name": name, "layer": "UI", "transform": transform,
             "components": [{"type": "Image", "id": image_id, "color": colour},
                            {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}}],
             "children": [label_object]}, button_id, label_id)


def hindi_block(ids, name, name_size):
    """One of the Hindi blocks: the text before the company name, the name, the text after."""
    before, before_id = text_object(ids, "Before", rect((0, 0.62), (1, 1)), HINDI_BEFORE, 46, font=HINDI_FONT)
    company, company_id = text_object(ids, "CompanyName", rect((0, 0.44), (1, 0.62)), COMPANY, name_size,
                                      font=FONT_BOLD)
    after, after_id = text_object(ids, "After", rect((0, 0), (1, 0.44)), HINDI_AFTER, 42, font=HINDI_FONT)
    for part, text_id in ((before, before_id), (after, after_id)):
        part["components"].append({"type": "hindiGlyph", "id": ids(), "hindiText": {"ref": text_id}})
    block_id = ids()
    return {"id": block_id, "name": name, "layer": "UI", "transform": rect((0, 0), (1, 1)),
            "children": [before, company, after]}, block_id, company_id


def window():
    ids = Ids()
    root_id, canvas_id, scaler_id, raycaster_id, controller_id = ids(), ids(), ids(), ids(), ids()
    backdrop_id, backdrop_image = ids(), ids()
    panel_id, panel_image = ids(), ids()
    logo_id, logo_image = ids(), ids()
    header, header_text = text_object(ids, "Header", rect((0.05, 0.70), (0.95, 0.80)), "Privacy and terms", 80,
                                      font=FONT_BOLD)
    main, main_text = text_object(ids, "Text", rect((0.07, 0.36), (0.93, 0.69)), "", 52, min_size=20)
    short_block, short_id, short_name = hindi_block(ids, "ShortCompanyNameBlock", 60)
    long_block, long_id, long_name = hindi_block(ids, "LongCompanyNameBlock", 46)
    hindi_id, hindi_controller = ids(), ids()
    hindi = {"id": hindi_id, "name": "HindiBlock", "layer": "UI", "active": False,
             "transform": rect((0.07, 0.36), (0.93, 0.69)),
             "components": [{"type": "HindiBlockController", "id": hindi_controller,
                             "shortCompanyNameBlock": {"ref": short_id}, "longCompanyNameBlock": {"ref": long_id},
                             "shortCompanyNameTextView": {"ref": short_name},
                             "longCompanyNameTextView": {"ref": long_name}}],
             "children": [short_block, long_block]}
    terms, terms_button, terms_text = button_object(ids, "TermsButton", rect((0.06, 0.22), (0.48, 0.33)), LINK,
                                                    "Terms of Use", DARK, 44)
    privacy, privacy_button, privacy_text = button_object(ids, "PrivacyButton", rect((0.52, 0.22), (0.94, 0.33)), LINK,
                                                          "Privacy Policy", DARK, 44)
    accept, accept_button, accept_text = button_object(ids, "AcceptButton", rect((0.15, 0.07), (0.85, 0.18)), GREEN,
                                                       "Accept", WHITE, 64)
    brand_id, brand_image = ids(), ids()
    iso, iso_text = text_object(ids, "IsoCode", rect((0.80, 0.005), (0.98, 0.04)), "", 26, best_fit=False)
    events_id, events_system = ids(), ids()
    controller = {
        "type": "GDPRWindowController", "id": controller_id,
        "_headerTextLegacy": {"ref": header_text}, "_gdprTextLegacy": {"ref": main_text},
        "_termsTextLegacy": {"ref": terms_text}, "_privacyTextLegacy": {"ref": privacy_text},
        "_acceptTextLegacy": {"ref": accept_text}, "_acceptButton": {"ref": accept_button},
        "_termsButton": {"ref": terms_button}, "_privacyButton": {"ref": privacy_button},
        "_eventSystem": {"ref": events_system}, "defaultFont": FONT, "hindiFont": HINDI_FONT,
        "hindiBlockController": {"ref": hindi_controller}, "logoImage": {"ref": logo_image},
        "vornImage": {"ref": brand_image}, "isoIosText": {"ref": iso_text}}
    panel_children = [
        {"id": logo_id, "name": "CompanyLogo", "layer": "UI", "transform": rect((0.5, 0.9), (0.5, 0.9), (220, 220)),
         "components": [{"type": "Image", "id": logo_image, "preserveAspect": True, "raycastTarget": False}]},
        header, main, hindi, terms, privacy, accept,
        {"id": brand_id, "name": "BrandLogo", "layer": "UI", "transform": rect((0.5, 0.03), (0.5, 0.03), (240, 48)),
         "components": [{"type": "Image", "id": brand_image, "preserveAspect": True, "raycastTarget": False}]},
        iso]
    return {"root": {
        "id": root_id, "name": "GDPRWindow", "layer": "UI", "transform": rect((0, 0), (1, 1)),
        "components": [
            {"type": "Canvas", "id": canvas_id, "sortingOrder": SORTING_ORDER},
            {"type": "CanvasScaler", "id": scaler_id, "uiScaleMode": 1, "referenceResolution": [1080, 1920],
             "screenMatchMode": 0, "matchWidthOrHeight": 0},
            {"type": "GraphicRaycaster", "id": raycaster_id}, controller],
        "children": [
            {"id": backdrop_id, "name": "Backdrop", "layer": "UI", "transform": rect((0, 0), (1, 1)),
             "components": [{"type": "Image", "id": backdrop_image, "color": {"r": 0.02, "g": 0.03, "b": 0.08, "a": 0.82}}]},
            {"id": panel_id, "name": "Panel", "layer": "UI", "transform": rect((0.06, 0.13), (0.94, 0.87)),
             "components": [{"type": "Image", "id": panel_image, "color": {"r": 0.96, "g": 0.97, "b": 0.99, "a": 1}}],
             "children": panel_children},
            # Switched on only while no other event system is (the game's is off while it loads).
            {"id": events_id, "name": "EventSystem", "transform": {"type": "Transform"},
             "components": [{"type": "EventSystem", "id": events_system, "enabled": False},
                            {"type": "CustomPointerInputModule", "id": ids()}]}]}}


def logo(x, y):
    """The company logo: a ring with a bar through it, in the game's blue."""
    px, py = x + 0.5 - 64, y + 0.5 - 64
    r2 = px * px + py * py
    if 44 ** 2 <= r2 <= 58 ** 2 or (abs(py) <= 9 and abs(px) <= 36):
        return (64, 128, 240, 255)
    return (0, 0, 0, 0)


def brand(x, y):
    """The brand strip: three rounded bars."""
    import make_screens as png
    for i in range(3):
        if png.inside_rounded(x + 0.5, y + 0.5, 8 + i * 80, 8, 72 + i * 80, 40, 12):
            return (90, 100, 130, 255)
    return (0, 0, 0, 0)


def sprites():
    import make_screens as png
    textures = os.path.join(ROOT, "Textures", "Consent")
    sprite_dir = os.path.join(ROOT, "Sprites", "Consent")
    os.makedirs(textures, exist_ok=True)
    os.makedirs(sprite_dir, exist_ok=True)
    for name, (w, h), pixel in (("CompanyLogo", (128, 128), logo), ("BrandLogo", (248, 48), brand)):
        png.write_png(os.path.join(textures, name + ".png"), w, h, pixel)
        save_json(os.path.join(sprite_dir, name + ".sprite.json"),
                  {"texture": "Textures/Consent/" + name, "rect": {"x": 0, "y": 0, "width": w, "height": h},
                   "pivot": [0.5, 0.5], "pixelsPerUnit": 100})


def font():
    fonts = os.path.join(ROOT, "Fonts")
    shutil.copyfile(NOTO, os.path.join(fonts, "NotoSansDevanagari.ttf"))
    shutil.copyfile(NOTO_LICENCE, os.path.join(fonts, "NotoSansDevanagari-LICENSE.txt"))


def settings():
    steps = os.path.join(ROOT, "Consent", "Steps")
    os.makedirs(steps, exist_ok=True)
    for name in ("InitStep", "GdprStep", "CmpStep", "SettingsCmpStep", "PrewarmedAttStep"):
        save_json(os.path.join(steps, name + ".asset.json"), {"type": name})
    save_json(os.path.join(ROOT, "UserConsentSettings.asset.json"), {
        "type": "UserConsentSettings",
        "cmpSettingsId": "qv-sample-cmp-settings",
        "termsLink": "https://www.example.com/quorvalen/terms",
        "privacyLink": "https://www.example.com/quorvalen/privacy",
        "companyName": COMPANY,
        "companyLogo": "Sprites/Consent/CompanyLogo",
        "vornLogo": "Sprites/Consent/BrandLogo",
        "popupTemplate": "Consent/GDPRWindow",
        # The European Economic Area, Switzerland and the United Kingdom.
        "supportedCountryCodes": ["at", "be", "bg", "hr", "cy", "cz", "dk", "ee", "fi", "fr", "de", "gr", "hu", "ie",
                                  "it", "lv", "lt", "lu", "mt", "nl", "pl", "pt", "ro", "sk", "si", "es", "se", "is",
                                  "li", "no", "ch", "gb"],
        "initStep": STEPS + "InitStep",
        "prewarmedAttUcmStep": STEPS + "PrewarmedAttStep",
        "settingsCmpStep": STEPS + "SettingsCmpStep",
        "steps": [STEPS + "GdprStep", STEPS + "CmpStep"],
        "UseDebugLogs": True})
    save_json(os.path.join(ROOT, "UserConsentLocalization.asset.json"),
              {"type": "UserConsentLocalization", "localizations": LANGUAGES})


def build():
    sprites()
    font()
    settings()
    os.makedirs(os.path.join(ROOT, "Consent"), exist_ok=True)
    save_json(os.path.join(ROOT, "Consent", "GDPRWindow.prefab.json"), window())


if __name__ == "__main__":
    build()
