#!/usr/bin/env python3
"""The idle cards, the idle progression, the offer and the offline reward of the content pack.

- The menu gets the four idle cards (Moneys, Speed, Stealth, Force) in its band below the title,
  each bought with coins (or, one at a time, for a video), and the hub button beside them; the
  row of small buttons gets the offer button.
- The hub screen lists the idle cards' screen (its cards and the income popup), the progression
  popup (the passive-income card) and the way back to the menu.
- The offline reward pays the minutes away (5 to 120) at the passive-income card's value a
  minute through its popup, shown a second after the game scene stands and after each return.
  That is the pack's one road for time away: the Moneys card earns nothing an hour here, so
  its income popup never pays the same absence again.
- The no-ads offer: its popup buys the store's "no_ads" product.

Writes the screens, the parts, the configuration assets, the terms of the English, German and
Hebrew tables and the game scene's configuration list entries. Laid out for a 1080x1920
portrait screen by anchors. Run through scripts/make_screens.py; running it again writes the
same files.
"""

import json
import os

from make_meta import drop, DARK, WHITE, PANEL, TRACK, GREEN, RED, BLUE, ORANGE, GOLD, FONT, Ids, button, plain_text, text
from make_settings import add_terms, rect
from pack_json import save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")
SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Scenes", "Game.scene.json")
SCREENS = os.path.join(ROOT, "Screens")
CONFIGS = os.path.join(ROOT, "Configs", "Meta", "Idle")
GREY = {"r": 0.55, "g": 0.57, "b": 0.62, "a": 1}
CARD_ON = {"r": 0.2, "g": 0.45, "b": 0.85, "a": 1}

TERMS = {
    "English": {"Idle/Moneys": "Coins", "Idle/Speed": "Speed", "Idle/Stealth": "Stealth", "Idle/Force": "Force",
                "Idle/Level": "Level {0}", "MAX": "MAX", "FREE": "FREE", "Idle/Hub": "Upgrades",
                "Idle/HubTitle": "Upgrades", "Idle/Cards": "Idle cards", "Idle/Progression": "Passive income", "Idle/ChestRoom": "Chest room",
                "Idle/BackToMenu": "Back to menu", "Idle/Back": "Back", "Idle/IncomeTitle": "Income while away",
                "Idle/Collect": "Collect", "Idle/CollectX3": "\u25b6 Collect x3", "Idle/Close": "Close",
                "Idle/PassiveIncome": "Coins a minute", "Idle/PerMinute": "+{0}/min", "Offline/Title": "Welcome back!",
                "Offline/Collect": "Collect", "Offline/CollectX2": "\u25b6 Collect x2", "Offer/Button": "Offer",
                "Offer/NoAdsTitle": "No more ads", "Offer/NoAdsText": "Play without interstitials and banners.",
                "Offer/Buy": "Remove ads", "Offer/Close": "Not now"},
    "German": {"Idle/Moneys": "Münzen", "Idle/Speed": "Tempo", "Idle/Stealth": "Tarnung", "Idle/Force": "Kraft",
               "Idle/Level": "Stufe {0}", "MAX": "MAX", "FREE": "GRATIS", "Idle/Hub": "Upgrades",
               "Idle/HubTitle": "Upgrades", "Idle/Cards": "Idle-Karten", "Idle/Progression": "Passives Einkommen", "Idle/ChestRoom": "Truhenraum",
               "Idle/BackToMenu": "Zum Menü", "Idle/Back": "Zurück", "Idle/IncomeTitle": "Einkommen in der Pause",
               "Idle/Collect": "Einsammeln", "Idle/CollectX3": "\u25b6 x3 einsammeln", "Idle/Close": "Schließen",
               "Idle/PassiveIncome": "Münzen pro Minute", "Idle/PerMinute": "+{0}/Min.", "Offline/Title": "Willkommen zurück!",
               "Offline/Collect": "Einsammeln", "Offline/CollectX2": "\u25b6 x2 einsammeln", "Offer/Button": "Angebot",
               "Offer/NoAdsTitle": "Keine Werbung mehr", "Offer/NoAdsText": "Spielen ohne Zwischen- und Bannerwerbung.",
               "Offer/Buy": "Werbung entfernen", "Offer/Close": "Nicht jetzt"},
    "Hebrew": {"Idle/Moneys": "מטבעות", "Idle/Speed": "מהירות", "Idle/Stealth": "התגנבות", "Idle/Force": "כוח",
               "Idle/Level": "שלב {0}", "MAX": "מקס", "FREE": "חינם", "Idle/Hub": "שדרוגים",
               "Idle/HubTitle": "שדרוגים", "Idle/Cards": "כרטיסי שדרוג", "Idle/Progression": "הכנסה פסיבית", "Idle/ChestRoom": "חדר התיבות",
               "Idle/BackToMenu": "חזרה לתפריט", "Idle/Back": "חזרה", "Idle/IncomeTitle": "הכנסה בזמן היעדרות",
               "Idle/Collect": "איסוף", "Idle/CollectX3": "\u25b6 איסוף x3", "Idle/Close": "סגירה",
               "Idle/PassiveIncome": "מטבעות לדקה", "Idle/PerMinute": "+{0} לדקה", "Offline/Title": "ברוכים השבים!",
               "Offline/Collect": "איסוף", "Offline/CollectX2": "\u25b6 איסוף x2", "Offer/Button": "מבצע",
               "Offer/NoAdsTitle": "בלי פרסומות", "Offer/NoAdsText": "משחק בלי פרסומות מעברון ובאנר.",
               "Offer/Buy": "הסרת פרסומות", "Offer/Close": "לא עכשיו"},
}

# Cards of the menu: type, icon, start price, price step.
CARDS = [("Moneys", "Sprites/Currencies/Main", 50, 25), ("Speed", "Sprites/Meta/Speed", 40, 20),
         ("Stealth", "Sprites/Meta/Health", 60, 30), ("Force", "Sprites/Meta/Damage", 80, 40)]
MAX_LEVEL = 10

MENU_ADDED = {"IdleCards", "IdleHubButton", "OfferButton"}
ADDED = MENU_ADDED
GAME_CONFIGS = ["Configs/Meta/Idle/IdleConfig", "Configs/Meta/Idle/IdleProgression", "Configs/Meta/Idle/OfflineReward",
                "Configs/Meta/Idle/Offers"]


def obj(ids, name, transform, components=(), children=(), active=True, object_id=None):
    made = {"id": object_id or ids(), "name": name, "layer": "UI", "transform": transform,
            "components": list(components), "children": list(children)}
    if not active:
        made["active"] = False
    return made


def screen_root(name, kind, fields, children, popup=False, extra=()):
    """A screen (or a popup over the others) with a dimmed or plain backdrop."""
    backdrop = {"r": 0, "g": 0, "b": 0, "a": 0.55} if popup else {"r": 0.12, "g": 0.14, "b": 0.22, "a": 1}
    return {"root": {
        "id": 1, "name": name, "layer": "UI", "transform": rect((0, 0), (1, 1)),
        "components": [{"type": "Canvas", "id": 2, "overrideSorting": True, "sortingOrder": 40 if popup else 0},
                       {"type": "GraphicRaycaster", "id": 3}, {"type": "CanvasGroup", "id": 4},
                       dict({"type": kind, "id": 5, "screenCanvas": {"ref": 2}, "raycaster": {"ref": 3}}, **fields)]
                      + list(extra),
        "children": [{"id": 10, "name": "Backdrop", "layer": "UI", "transform": rect((0, 0), (1, 1)),
                      "components": [{"type": "Image", "id": 11, "color": backdrop}]}] + children}}


def card_view(ids, card_type, transform):
    """One idle card: its icon, header, level, price (coins, free for a video, or MAX); the card
    turns grey when it cannot be bought. Gives (view id, object)."""
    bg_image, bg_switch, icon_image, icon_switch, group = ids(), ids(), ids(), ids(), ids()
    header_u, level_u, price_u, free_u = ids(), ids(), ids(), ids()
    coins_id, free_id, max_id, button_id, view_id = ids(), ids(), ids(), ids(), ids()
    icon = obj(ids, "Icon", rect((0.25, 0.5), (0.75, 0.78)),
               [{"type": "Image", "id": icon_image, "raycastTarget": False, "preserveAspect": True},
                {"type": "SwitchableUiImageElement", "id": icon_switch, "_image": {"ref": icon_image}, "_type": 2}])
    header = text(ids, "Header", "Idle/" + card_type, rect((0.02, 0.8), (0.98, 0.98)), 30, WHITE, universal_id=header_u)
    level = text(ids, "Level", "Idle/Level", rect((0.02, 0.34), (0.98, 0.5)), 26, WHITE, universal_id=level_u)
    coins = obj(ids, "Coins", rect((0.02, 0.04), (0.98, 0.32)),
                [{"type": "Image", "id": ids(), "color": DARK, "raycastTarget": False}],
                [plain_text(ids, "Price", "0", rect((0, 0), (1, 1)), 32, GOLD)], object_id=coins_id)
    coins["children"][0]["components"].append({"type": "TextUniversal", "id": price_u,
                                               "_text": {"ref": coins["children"][0]["components"][0]["id"]}})
    free = obj(ids, "Video", rect((0.02, 0.04), (0.98, 0.32)),
               [{"type": "Image", "id": ids(), "color": GREEN, "raycastTarget": False}],
               [text(ids, "Price", "FREE", rect((0, 0), (1, 1)), 30, WHITE, universal_id=free_u)],
               active=False, object_id=free_id)
    top = obj(ids, "Max", rect((0.02, 0.04), (0.98, 0.32)),
              [{"type": "Image", "id": ids(), "color": ORANGE, "raycastTarget": False}],
              [text(ids, "Label", "MAX", rect((0, 0), (1, 1)), 30, WHITE)], active=False, object_id=max_id)
    view = obj(ids, "IdleCard" + card_type, transform,
               [{"type": "Image", "id": bg_image, "color": CARD_ON},
                {"type": "Button", "id": button_id, "targetGraphic": {"ref": bg_image}},
                {"type": "SwitchableUiImageElement", "id": bg_switch, "_image": {"ref": bg_image}, "_type": 1,
                 "_enableColor": CARD_ON, "_disableColor": GREY},
                {"type": "SwitchableUiGroupElement", "id": group,
                 "_switchableUiElements": [{"ref": bg_switch}, {"ref": icon_switch}]},
                {"type": "IdleCardUi", "id": view_id, "_button": {"ref": button_id}, "_headerText": {"ref": header_u},
                 "_levelInfoText": {"ref": level_u}, "_priceTexts": [{"ref": price_u}, {"ref": free_u}],
                 "_coinPriceSwitcher": {"enabledSceneObjects": [{"ref": coins_id}],
                                        "disabledSceneObjects": [{"ref": free_id}]},
                 "_maxSwitcher": {"enabledSceneObjects": [{"ref": max_id}]},
                 "_lockedSwitcher": {"ref": group}, "_iconSwitcher": {"ref": icon_switch}}],
               [icon, header, level, coins, free, top])
    return view_id, view


def cards_block(ids, name, transform, slots):
    """The four cards in their slots, with the IdleUi part that binds them in position order."""
    views, refs = [], []
    for (card_type, _, _, _), slot in zip(CARDS, slots):
        view_id, view = card_view(ids, card_type, slot)
        views.append(view)
        refs.append({"ref": view_id})
    return obj(ids, name, transform, [{"type": "IdleUi", "id": ids(), "idleCards": refs}], views)


def menu(data, root, ids):
    """The cards row and its hub button (band 0.48-0.62), the offer button (0.28-0.50 x 0.39-0.46)."""
    drop(root, MENU_ADDED)
    # Ids of their own range, so the other screens' ids do not move with these.
    ids = Ids(50000)
    slots = [rect((x, 0), (x + 0.235, 1)) for x in (0.0, 0.255, 0.51, 0.765)]
    root["children"].append(cards_block(ids, "IdleCards", rect((0.04, 0.48), (0.8, 0.62)), slots))
    hub_id, _, hub = button(ids, "IdleHubButton", "Idle/Hub", rect((0.82, 0.48), (0.96, 0.62)), ORANGE, 20)
    hub["components"].append({"type": "MonetizationHubButton", "id": ids(), "button": {"ref": hub_id}})
    root["children"].append(hub)
    offer_id, _, offer = button(ids, "OfferButton", "Offer/Button", rect((0.28, 0.39), (0.5, 0.46)), GOLD, 34, DARK)
    offer["components"].append({"type": "ShowOfferButton", "id": ids(), "button": {"ref": offer_id},
                                "_offerConfig": "Configs/Meta/Idle/NoAdsOffer"})
    root["children"].append(offer)


def hub_screen():
    ids = Ids(100)
    idle_id, _, idle = button(ids, "IdleButton", "Idle/Cards", rect((0.15, 0.56), (0.85, 0.64)), BLUE, 48)
    progress_id, _, progress = button(ids, "ProgressionButton", "Idle/Progression", rect((0.15, 0.45), (0.85, 0.53)), GREEN, 48)
    progress["components"].append({"type": "IdleProgressionMenuButton", "id": ids(), "button": {"ref": progress_id},
                                   "_popupType": "IdleProgressionPopup"})
    # The chest room opens from here too, when the keys suffice (the button is off otherwise).
    chests_id, _, chests = button(ids, "ChestRoomButton", "Idle/ChestRoom", rect((0.15, 0.34), (0.85, 0.42)), GOLD, 48, DARK)
    back_id, _, back = button(ids, "MenuButton", "Idle/BackToMenu", rect((0.2, 0.14), (0.8, 0.22)), DARK, 44)
    title = text(ids, "Title", "Idle/HubTitle", rect((0.05, 0.72), (0.95, 0.82)), 80, WHITE)
    return screen_root("MonetizationUiScreen", "MonetizationUiScreen",
                       {"idleButton": {"ref": idle_id}, "menuButton": {"ref": back_id},
                        "chestRoomButton": {"ref": chests_id}, "chestRoomPopupType": "ExampleChestRoomScreen"},
                       [title, idle, progress, chests, back])


def idle_screen():
    ids = Ids(100)
    slots = [rect((0.0, 0.52), (0.48, 1)), rect((0.52, 0.52), (1, 1)), rect((0.0, 0), (0.48, 0.48)),
             rect((0.52, 0), (1, 0.48))]
    cards = cards_block(ids, "Cards", rect((0.1, 0.3), (0.9, 0.7)), slots)
    close_id, _, close = button(ids, "CloseButton", "Idle/Back", rect((0.25, 0.12), (0.75, 0.2)), DARK, 44)
    title = text(ids, "Title", "Idle/Cards", rect((0.05, 0.76), (0.95, 0.86)), 80, WHITE)
    return screen_root("IdleMainExampleUi", "IdleMainExampleUi", {"closeButton": {"ref": close_id}}, [title, cards, close])


def idle_popup():
    ids = Ids(100)
    income = plain_text(ids, "Income", "+ 0", rect((0.05, 0.52), (0.95, 0.7)), 90, GOLD)
    income_u = ids()
    income["components"].append({"type": "TextUniversal", "id": income_u, "_text": {"ref": income["components"][0]["id"]}})
    more_id, _, more = button(ids, "CollectIncreaseButton", "Idle/CollectX3", rect((0.1, 0.3), (0.9, 0.45)), GREEN, 44)
    collect_id, _, collect = button(ids, "CollectButton", "Idle/Collect", rect((0, 0), (1, 1)), DARK, 40)
    group_id = ids()
    later = obj(ids, "NoThanks", rect((0.2, 0.08), (0.8, 0.22)), [{"type": "CanvasGroup", "id": group_id}], [collect])
    panel = obj(ids, "Panel", rect((0.08, 0.3), (0.92, 0.7)), [{"type": "Image", "id": ids(), "color": PANEL}],
                [text(ids, "Title", "Idle/IncomeTitle", rect((0.03, 0.78), (0.97, 0.95)), 48), income, more, later])
    return screen_root("IdlePopUp", "IdlePopUp",
                       {"collectButton": {"ref": collect_id}, "collectIncreaseButton": {"ref": more_id},
                        "noThanksButtonCanvasGroup": {"ref": group_id}, "incomeText": {"ref": income_u},
                        "beforeShowTime": 2, "showTime": 1}, [panel], popup=True)


def progression_card():
    ids = Ids(10)
    button_id, bg_image, header_u, level_u, value_u, price_u = ids(), ids(), ids(), ids(), ids(), ids()
    locked_switch, ad_object, ad_switch, max_object, max_switch, price_object = ids(), ids(), ids(), ids(), ids(), ids()

    def plain_u(name, value, transform, size, colour, universal):
        made = plain_text(ids, name, value, transform, size, colour)
        made["components"].append({"type": "TextUniversal", "id": universal, "_text": {"ref": made["components"][0]["id"]}})
        return made

    header = text(ids, "Header", "Idle/PassiveIncome", rect((0.03, 0.55), (0.6, 0.95)), 40, WHITE, universal_id=header_u)
    level = text(ids, "Level", "Idle/Level", rect((0.03, 0.08), (0.3, 0.5)), 32, WHITE, universal_id=level_u)
    value = text(ids, "Value", "Idle/PerMinute", rect((0.3, 0.08), (0.62, 0.5)), 32, GOLD, universal_id=value_u)
    price = obj(ids, "Price", rect((0.64, 0.15), (0.97, 0.85)), [{"type": "Image", "id": ids(), "color": DARK, "raycastTarget": False}],
                [plain_u("Text", "0", rect((0, 0), (1, 1)), 36, GOLD, price_u)], object_id=price_object)
    ad = obj(ids, "Video", rect((0.64, 0.15), (0.97, 0.85)), [{"type": "Image", "id": ids(), "color": GREEN, "raycastTarget": False}],
             [text(ids, "Label", "FREE", rect((0, 0), (1, 1)), 34, WHITE)], active=False, object_id=ad_object)
    top = obj(ids, "Max", rect((0.64, 0.15), (0.97, 0.85)), [{"type": "Image", "id": ids(), "color": ORANGE, "raycastTarget": False}],
              [text(ids, "Label", "MAX", rect((0, 0), (1, 1)), 34, WHITE)], active=False, object_id=max_object)
    return {"root": {
        "id": 1, "name": "IdleProgressionCard", "layer": "UI", "transform": rect((0, 0.5), (1, 0.5), (0, 180)),
        "components": [{"type": "Image", "id": bg_image, "color": CARD_ON},
                       {"type": "Button", "id": button_id, "targetGraphic": {"ref": bg_image}},
                       {"type": "LayoutElement", "id": ids(), "preferredHeight": 180, "flexibleWidth": 1},
                       {"type": "SwitchableUiImageElement", "id": locked_switch, "_image": {"ref": bg_image}, "_type": 1,
                        "_enableColor": CARD_ON, "_disableColor": GREY},
                       {"type": "SwitchableUiGoElement", "id": ad_switch,
                        "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": ad_object}], "disabledSceneObjects": []}},
                       {"type": "SwitchableUiGoElement", "id": max_switch,
                        "_sceneObjectsSwitcher": {"enabledSceneObjects": [{"ref": max_object}],
                                                  "disabledSceneObjects": [{"ref": price_object}]}},
                       {"type": "IdleProgressionUiElement", "id": ids(), "_button": {"ref": button_id},
                        "_headerText": {"ref": header_u}, "_levelInfoText": {"ref": level_u}, "_valueText": {"ref": value_u},
                        "_priceTexts": [{"ref": price_u}], "_adSwitcher": {"ref": ad_switch},
                        "_maxSwitcher": {"ref": max_switch}, "_lockedSwitcher": {"ref": locked_switch}}],
        "children": [header, level, value, price, ad, top]}}


def progression_popup():
    ids = Ids(100)
    list_rect = ids()
    close_id, _, close = button(ids, "CloseButton", "Idle/Close", rect((0.25, 0.05), (0.75, 0.17)), DARK, 44)
    panel = obj(ids, "Panel", rect((0.05, 0.3), (0.95, 0.7)), [{"type": "Image", "id": ids(), "color": PANEL}],
                [text(ids, "Title", "Idle/Progression", rect((0.05, 0.82), (0.95, 0.96)), 60),
                 {"id": ids(), "name": "List", "layer": "UI", "transform": dict(rect((0.04, 0.22), (0.96, 0.8)), id=list_rect),
                  "components": [{"type": "VerticalLayoutGroup", "id": ids(), "spacing": 16, "childAlignment": 1,
                                  "childForceExpandWidth": True, "childForceExpandHeight": False,
                                  "childControlWidth": True, "childControlHeight": True}]},
                 close])
    return screen_root("IdleProgressionPopup", "IdleProgressionPopup", {"closeButtons": [{"ref": close_id}]}, [panel],
                       popup=True, extra=[{"type": "IdleProgressionUiController", "id": 6,
                                           "_elementsSpawnRoot": {"ref": list_rect}}])


def offline_popup():
    ids = Ids(100)
    reward_u, fill_id, progress_u = ids(), ids(), ids()
    reward = plain_text(ids, "Reward", "0", rect((0.05, 0.55), (0.95, 0.72)), 100, GOLD)
    reward["components"].append({"type": "TextUniversal", "id": reward_u, "_text": {"ref": reward["components"][0]["id"]}})
    bar = obj(ids, "TimeBar", rect((0.1, 0.45), (0.9, 0.52)), [{"type": "Image", "id": ids(), "color": TRACK, "raycastTarget": False}],
              [obj(ids, "Fill", rect((0, 0), (1, 1)), [{"type": "Image", "id": fill_id, "color": BLUE, "raycastTarget": False,
                                                      "imageType": 3, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0}])])
    time = plain_text(ids, "Time", "0/0", rect((0.05, 0.37), (0.95, 0.44)), 36, DARK)
    time["components"].append({"type": "TextUniversal", "id": progress_u, "_text": {"ref": time["components"][0]["id"]}})
    video_id, _, video = button(ids, "CollectByAdButton", "Offline/CollectX2", rect((0.1, 0.2), (0.9, 0.33)), GREEN, 44)
    collect_id, _, collect = button(ids, "CollectButton", "Offline/Collect", rect((0.25, 0.05), (0.75, 0.16)), DARK, 40)
    panel = obj(ids, "Panel", rect((0.08, 0.3), (0.92, 0.7)), [{"type": "Image", "id": ids(), "color": PANEL}],
                [text(ids, "Title", "Offline/Title", rect((0.05, 0.8), (0.95, 0.95)), 64), reward, bar, time, video, collect])
    return screen_root("OfflineRewardPopup", "OfflineRewardPopup",
                       {"_collectButton": {"ref": collect_id}, "_collectByAdButton": {"ref": video_id},
                        "_rewardText": {"ref": reward_u}, "_rewardTextFormat": "+{0}", "_rewardAmountNumbers": 3,
                        "_exts": [{"type": "TimeProgressOfflineRewardPopupExt", "_progressImage": {"ref": fill_id},
                                   "_progressText": {"ref": progress_u}, "_progressTextFormat": "{0} / {1}"}]},
                       [panel], popup=True)


def offer_popup():
    ids = Ids(100)
    buy_id, _, buy = button(ids, "BuyButton", "Offer/Buy", rect((0.15, 0.22), (0.85, 0.36)), GREEN, 48)
    purchase_id = ids()
    buy["components"].append({"type": "OfferPurchaseButton", "id": purchase_id, "button": {"ref": buy_id},
                              "_productId": "no_ads", "_disablesAds": True})
    close_id, _, close = button(ids, "CloseButton", "Offer/Close", rect((0.25, 0.05), (0.75, 0.16)), DARK, 40)
    panel = obj(ids, "Panel", rect((0.08, 0.3), (0.92, 0.7)), [{"type": "Image", "id": ids(), "color": PANEL}],
                [text(ids, "Title", "Offer/NoAdsTitle", rect((0.05, 0.78), (0.95, 0.95)), 64),
                 text(ids, "Text", "Offer/NoAdsText", rect((0.08, 0.45), (0.92, 0.72)), 40), buy, close])
    return screen_root("CommonOfferPopup", "CommonOfferPopup",
                       {"closeButtons": [{"ref": close_id}], "_inAppButtons": [{"ref": purchase_id}]}, [panel], popup=True)


def write_configs():
    os.makedirs(CONFIGS, exist_ok=True)
    cards = []
    for index, (card_type, icon, price, step) in enumerate(CARDS):
        # The pack pays time away through the offline reward only: the Moneys card earns nothing an hour.
        cards.append({"idleType": card_type, "cardIcon": icon, "disabledCardIcon": icon, "name": "Idle/" + card_type,
                      "positionIndex": index, "startPrice": price, "priceChangeValue": step,
                      "startModificator": 0 if card_type == "Moneys" else 1,
                      "modificatorChangeValue": 0 if card_type == "Moneys" else 0.1, "maxLevel": MAX_LEVEL})
    save_json(os.path.join(CONFIGS, "IdleConfig.asset.json"), {
        "type": "IdleConfig", "idleCardConfigs": cards, "levelUpImpact": 1, "failLevelUpImpact": 7,
        "LevelFormatText": "Idle/Level", "TimeBetweenFreeCards": 30})
    save_json(os.path.join(CONFIGS, "PassiveIncomeCard.asset.json"), {
        "type": "IdleProgressionConfigInfoBase", "Name": "Idle/PassiveIncome", "Type": 1,
        "SpendSettings": "Configs/Prices/Upgrade price", "ShouldSimplifyPrice": False, "ShouldSimplifyValue": False,
        "ValueTextFormat": "Idle/PerMinute", "UiTemplate": "Screens/Parts/IdleProgressionCard",
        "PriceCurve": {"keys": [{"time": 0, "value": 50, "inTangent": 50, "outTangent": 50},
                                {"time": 20, "value": 1050, "inTangent": 50, "outTangent": 50}]},
        "ValueCurve": {"keys": [{"time": 0, "value": 1, "inTangent": 1, "outTangent": 1},
                                {"time": 20, "value": 21, "inTangent": 1, "outTangent": 1}]}})
    save_json(os.path.join(CONFIGS, "IdleProgression.asset.json"), {
        "type": "IdleProgressionConfig", "Configs": ["Configs/Meta/Idle/PassiveIncomeCard"], "LevelFormatText": "Idle/Level",
        "TimeBetweenFreeCards": 30, "AdDistributionType": 1,
        "PriceMultiplier": {"keys": [{"time": 0, "value": 1.5}, {"time": 100, "value": 1.5}]}})
    save_json(os.path.join(CONFIGS, "OfflineReward.asset.json"), {
        "type": "OfflineRewardConfig", "OfflineReward": "Configs/Rewards/Main currency reward",
        "OfflineMinutesRange": {"Min": 5, "Max": 120}, "IncomeMultiplier": 1, "ShouldShowPopupOnStart": True,
        "RewardPopupShowDelay": 1, "RewardPopupMultiplier": 2, "TestMinutes": -1})
    save_json(os.path.join(CONFIGS, "NoAdsOffer.asset.json"), {
        "type": "OfferConfig", "_type": 1, "_order": 1, "_popupType": "CommonOfferPopup", "_minutesBetweenShow": 60,
        "_mainConditions": [{"type": "AdsDisabledCondition", "_isRevert": True}]})
    save_json(os.path.join(CONFIGS, "Offers.asset.json"), {"type": "OffersManagerConfig",
                                                           "Offers": ["Configs/Meta/Idle/NoAdsOffer"]})


def add_game_configs():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    for root in scene["roots"]:
        for c in root.get("components", []):
            if c.get("type") == "GameManager":
                c["_gameConfigs"] = [p for p in c["_gameConfigs"] if p not in GAME_CONFIGS] + GAME_CONFIGS
    save_json(SCENE, scene)


def build():
    write_configs()
    save_json(os.path.join(SCREENS, "Parts", "IdleProgressionCard.prefab.json"), progression_card())
    save_json(os.path.join(SCREENS, "MonetizationUiScreen.prefab.json"), hub_screen())
    save_json(os.path.join(SCREENS, "IdleMainExampleUi.prefab.json"), idle_screen())
    save_json(os.path.join(SCREENS, "IdlePopUp.prefab.json"), idle_popup())
    save_json(os.path.join(SCREENS, "IdleProgressionPopup.prefab.json"), progression_popup())
    save_json(os.path.join(SCREENS, "OfflineRewardPopup.prefab.json"), offline_popup())
    save_json(os.path.join(SCREENS, "CommonOfferPopup.prefab.json"), offer_popup())
    add_game_configs()
    add_terms(TERMS)


def patch_screens(patch):
    """Adds the cards, the hub button and the offer button to the menu (patch is make_screens.patch)."""
    patch("MenuScreen", menu, replaces_added=False)
