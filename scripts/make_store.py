#!/usr/bin/env python3
"""The store's content: the products on sale, their rewards, the store flow's configuration and
the menu's "Remove ads" button; and the deep-link handler with its configured links.

Writes Configs/InApps/<product id> for each product of the store stand-in's catalogue
(Resources/Device/StoreCatalogue), the rewards they grant under Configs/Rewards, the product
list Configs/InAppManagerConfig (put on the game scene's configuration list), the "Store/*"
terms, and the button (an InAppButton for no_ads with its price, hidden by a NoAdsUiComponent
once ads are off) in the menu's slot at x 0.04-0.26, y 0.39-0.46.

Run from the repository root through scripts/make_screens.py, which calls menu_button() while
it builds the menu and build() after; running it again writes the same files.
"""

import os

import make_settings
from pack_json import save_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RESOURCES = os.path.join(ROOT, "Resources")
FONT = "Fonts/DejaVuSans-Bold"
# The menu's children this script adds, replaced on every run.
ADDED = {"RemoveAdsSlot"}

# Product id, type (0 consumable, 1 non-consumable), default price, reward asset, analytics type.
PRODUCTS = [("no_ads", 1, 4.99, "No ads reward", "no_ads"),
            ("coins_small", 0, 1.99, "Coins small reward", "coins"),
            ("coins_large", 0, 9.99, "Coins large reward", "coins")]
COIN_REWARDS = {"Coins small reward": 1000, "Coins large reward": 7500}

TERMS = {
    "English": {"Store/RemoveAds": "Remove ads", "Store/NoAds": "No ads"},
    "German": {"Store/RemoveAds": "Ohne Werbung", "Store/NoAds": "Keine Werbung"},
    "Hebrew": {"Store/RemoveAds": "בלי פרסומות", "Store/NoAds": "ללא פרסומות"},
}
ORANGE = {"r": 0.92, "g": 0.55, "b": 0.15, "a": 1}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0), rect_id=None):
    return make_settings.rect(anchor_min, anchor_max, size, pos, rect_id)


def write_products():
    rewards = os.path.join(RESOURCES, "Configs", "Rewards")
    save_json(os.path.join(rewards, "No ads reward.asset.json"),
              {"type": "NoAdsReward", "_text": "Store/NoAds"})
    for name, amount in COIN_REWARDS.items():
        save_json(os.path.join(rewards, name + ".asset.json"),
                  {"type": "MainCurrencyRewardSO", "amountToAdd": amount, "_sprite": "Sprites/Currencies/Main",
                   "_uiElement": "Screens/Parts/RewardElement"})
    inapps = os.path.join(RESOURCES, "Configs", "InApps")
    os.makedirs(inapps, exist_ok=True)
    for product_id, kind, price, reward, inapp_type in PRODUCTS:
        save_json(os.path.join(inapps, product_id + ".asset.json"),
                  {"type": "InAppInfo", "ProductType": kind,
                   "PurchaseIdMultiplatformInfo": {"_android": product_id, "_ios": product_id},
                   "DefaultPrice": price, "Reward": {"Value": 1, "Reward": "Configs/Rewards/" + reward},
                   "InappType": inapp_type, "IsSupported": {"_android": True, "_ios": True}, "Extensions": []})
    save_json(os.path.join(RESOURCES, "Configs", "InAppManagerConfig.asset.json"),
              {"type": "InAppManagerConfig", "IsDebugLog": True,
               "_inapps": ["Configs/InApps/" + p[0] for p in PRODUCTS]})


def list_config():
    """Puts the store configuration on the game scene's configuration list (a one-line edit, so
    the scene file keeps its form)."""
    path = os.path.join(ROOT, "Scenes", "Game.scene.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    entry = '"Configs/InAppManagerConfig"'
    if entry in text:
        return
    anchor = '"Configs/AdvertisementManagerConfig",'
    if anchor not in text:
        raise SystemExit("Game.scene.json: the configuration list has no " + anchor)
    text = text.replace(anchor, anchor + "\n      " + entry + ",", 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def text(ids, name, term, english, area, size):
    text_id = ids()
    return {"id": ids(), "name": name, "layer": "UI", "transform": rect(*area),
            "components": [{"type": "Text", "id": text_id, "text": english, "font": FONT, "fontSize": size,
                            "alignment": 4, "raycastTarget": False, "color": WHITE},
                           {"type": "TextUniversal", "id": ids(), "_text": {"ref": text_id}, "_defaultText": term}]}


def menu_button(ids):
    """The "Remove ads" button: buys no_ads through the store; gone once ads are off."""
    image_id, button_id, slot_id, button_object = ids(), ids(), ids(), ids()
    label = text(ids, "Label", "Store/RemoveAds", TERMS["English"]["Store/RemoveAds"], ((0, 0.45), (1, 1)), 28)
    price = text(ids, "Price", "", "$4.99", ((0, 0), (1, 0.5)), 32)
    price_text = price["components"][1]["id"]
    # The price is the store's text, shown as it is (no term).
    price["components"][1]["_defaultText"] = ""
    button = {"id": button_object, "name": "RemoveAdsButton", "layer": "UI", "transform": rect((0, 0), (1, 1)),
              "components": [{"type": "Image", "id": image_id, "color": ORANGE},
                             {"type": "Button", "id": button_id, "targetGraphic": {"ref": image_id}},
                             {"type": "InAppButton", "id": ids(), "button": {"ref": button_id},
                              "_inAppInfo": "Configs/InApps/no_ads", "_priceText": {"ref": price_text}}],
              "children": [label, price]}
    return {"id": slot_id, "name": "RemoveAdsSlot", "layer": "UI", "transform": rect((0.04, 0.39), (0.26, 0.46)),
            "components": [{"type": "NoAdsUiComponent", "id": ids(), "_rootObject": {"ref": button_object}}],
            "children": [button]}


def write_deep_links():
    """The deep-link handler's template and its one configured link: "welcome_gift" grants 5
    gems once (the executable's --deep-link passes a value to it)."""
    rewards = os.path.join(RESOURCES, "Configs", "Rewards")
    save_json(os.path.join(rewards, "Welcome gift reward.asset.json"),
              {"type": "PremiumCurrencyRewardSO", "amountToAdd": 5, "_sprite": "Sprites/Currencies/Premium",
               "_uiElement": "Screens/Parts/RewardElement"})
    links = os.path.join(RESOURCES, "Configs", "DeepLinks")
    os.makedirs(links, exist_ok=True)
    save_json(os.path.join(links, "welcome_gift.asset.json"),
              {"type": "ResourceDeepLinkImplementation", "_key": "welcome_gift",
               "_reward": "Configs/Rewards/Welcome gift reward", "_shouldUse": True})
    save_json(os.path.join(RESOURCES, "Prefabs", "DeepLinkHandler.prefab.json"),
              {"root": {"id": 1, "name": "DeepLinkHandler",
                        "components": [{"type": "DeepLinkHandler", "id": 2,
                                        "_implementations": ["Configs/DeepLinks/welcome_gift"]}]}})


def build():
    write_products()
    write_deep_links()
    list_config()
    make_settings.add_terms(TERMS)


if __name__ == "__main__":
    build()
