/*
 * Fills the price or info panel of a shop cell and switches the parts authored for each skin
 * state. A cell calls SetTextPanel with a type and a text; the legacy panel maps the type onto one
 * of two fixed layouts, while the switchable panel searches its element list for it. Both store
 * the type first, so ShownType answers even for a type without a layout. References to authored
 * parts are tested before use, which lets a panel leave some of them out.
 */
#include "economy/shop/cells/ShopButtonInfoPanels.h"

#include "economy/currencies/CurrencyDataConfig.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"

namespace qv {

namespace {

void SetActive(engine::Component* component, bool isActive) {
    if (component) component->gameObject()->SetActive(isActive);
}

// Null comes back for a type that is not a currency price, when the currency's handler has no
// instance, and when its data is unset. Pointing at the handler's data lets both currencies share
// the final test.
std::shared_ptr<engine::Sprite> CurrencyIcon(TextPanelTypes type) {
    const std::shared_ptr<CurrencyDataConfig>* data = nullptr;
    if (type == TextPanelTypes::PriceMainCurrency && MainMoneyHandler::Instance())
        data = &MainMoneyHandler::Instance()->CurrencyData();
    if (type == TextPanelTypes::PricePremiumCurrency && PremiumMoneyHandler::Instance())
        data = &PremiumMoneyHandler::Instance()->CurrencyData();
    return data && *data ? (*data)->Sprite() : nullptr;
}

} // namespace

// --- legacy panel ---

void ShopButtonInfoPanelLegacy::Initialize() { _hasAdSwitcher = static_cast<bool>(_adSwitcher); }

// Initialize has to run first: until then _hasAdSwitcher is false and the ad switcher is left
// alone.
void ShopButtonInfoPanelLegacy::SetTextPanel(TextPanelTypes type, const std::string& text, const TextFormatValues& values) {
    _shownType = type;
    // Runs for each type, so moving from PriceAds to another one also turns the ad look off.
    if (_hasAdSwitcher && _adSwitcher) _adSwitcher->SwitchActivity(type == TextPanelTypes::PriceAds);
    switch (type) {
    case TextPanelTypes::Info:
        SetButtonEnabled(false);
        ShowInfoText(text, values);
        break;
    case TextPanelTypes::Action:
    case TextPanelTypes::InApp:
        SetButtonEnabled(true);
        ShowInfoText(text, values);
        break;
    case TextPanelTypes::PriceMainCurrency:
    case TextPanelTypes::PricePremiumCurrency:
        SetButtonEnabled(true);
        // The format values go unused for prices, and the icon is looked up anew on each call.
        ShowPriceText(text, CurrencyIcon(type));
        break;
    case TextPanelTypes::PriceAds:
        SetButtonEnabled(true);
        ShowPriceText(text, _adsSprite);
        break;
    // The follow types have no layout here: texts, icon and button stay as the previous call left
    // them.
    default:
        break;
    }
}

// Disables the two components and not their object, so children such as a label stay active.
void ShopButtonInfoPanelLegacy::SetButtonEnabled(bool isEnabled) {
    if (_button) _button->SetEnabled(isEnabled);
    if (_buttonImage) _buttonImage->SetEnabled(isEnabled);
}

// Sets all three parts each time, because the panel may have been showing a price before.
void ShopButtonInfoPanelLegacy::ShowInfoText(const std::string& text, const TextFormatValues& values) {
    SetActive(_textInfo.Get(), true);
    SetActive(_textPrice.Get(), false);
    SetActive(_imagePrice.Get(), false);
    if (_textInfo) _textInfo->SetText(text, values);
}

void ShopButtonInfoPanelLegacy::ShowPriceText(const std::string& text, const std::shared_ptr<engine::Sprite>& icon) {
    SetActive(_textInfo.Get(), false);
    SetActive(_textPrice.Get(), true);
    SetActive(_imagePrice.Get(), true);
    // A null icon is assigned too, so the picture of the previous price does not remain.
    if (_imagePrice) _imagePrice->sprite = icon;
    // A price is a number or a count ("1/3"), never a term: shown as it stands.
    if (_textPrice) _textPrice->SetText(text, false);
}

// --- switchable panel ---

void ShopButtonInfoSwitchableUiElement::SwitchActivity(bool isActive) {
    if (_switchable) _switchable->SwitchActivity(isActive);
}

void ShopButtonInfoSwitchableUiElement::SetText(const std::string& text, const TextFormatValues& values) {
    if (_text) _text->SetText(text, values);
}

void ShopButtonInfoSwitchableUiElement::SwitchSelection(bool isSelected) {
    if (_selectionSwitcher) _selectionSwitcher->SwitchActivity(isSelected);
}

// Walks the whole list instead of stopping at a match, since the other elements must be turned
// off. If two elements share the type, both show the text and the later one decides whether the
// action button is visible.
void ShopButtonInfoSwitchable::SetTextPanel(TextPanelTypes type, const std::string& text, const TextFormatValues& values) {
    _shownType = type;
    bool matched = false;
    for (const auto& element : _elements) {
        if (!element) continue;
        const bool isMatch = element->Type() == type;
        element->SwitchActivity(isMatch);
        if (!isMatch) continue;
        matched = true;
        element->SetText(text, values);
        if (_actionButton) _actionButton->gameObject()->SetActive(element->ShouldVisibleButton());
    }
    // With elements for Info and InApp only, a PriceAds request turns both off, matched stays
    // false and the whole panel object is hidden. A later InApp request brings it back.
    gameObject()->SetActive(matched);
}

// Reaches elements that are off as well, so one turned on later already has the current selection
// look.
void ShopButtonInfoSwitchable::SwitchSelection(bool isSelected) {
    for (const auto& element : _elements)
        if (element) element->SwitchSelection(isSelected);
}

// --- state switcher ---

void ShopButtonStateSwitcher::SetState(SkinState state) {
    // Entries that name the same state are turned on together. A state that no entry names leaves
    // all the switchers off.
    for (const StateInfo& info : _stateInfos)
        if (info.Switcher) info.Switcher->SwitchActivity(info.State == state);
}

QV_REFLECT_ENUM(SkinState).Value("Locked", SkinState::Locked).Value("Unlocked", SkinState::Unlocked).Value("Used", SkinState::Used);
QV_REFLECT_ENUM(TextPanelTypes)
    .Value("Info", TextPanelTypes::Info).Value("Action", TextPanelTypes::Action)
    .Value("PriceMainCurrency", TextPanelTypes::PriceMainCurrency)
    .Value("PricePremiumCurrency", TextPanelTypes::PricePremiumCurrency).Value("PriceAds", TextPanelTypes::PriceAds)
    .Value("InApp", TextPanelTypes::InApp).Value("FacebookFollow", TextPanelTypes::FacebookFollow)
    .Value("InstagramFollow", TextPanelTypes::InstagramFollow).Value("TwitterFollow", TextPanelTypes::TwitterFollow);

const engine::TypeRegistration ShopButtonInfoPanelBase::reflection =
    engine::TypeBuilder<ShopButtonInfoPanelBase, engine::Behaviour>().Field("_rectTransform", &ShopButtonInfoPanelBase::_rectTransform);

// _hasAdSwitcher is not registered, because Initialize derives it from _adSwitcher.
const engine::TypeRegistration ShopButtonInfoPanelLegacy::reflection =
    engine::TypeBuilder<ShopButtonInfoPanelLegacy, ShopButtonInfoPanelBase>()
        .Field("_textInfo", &ShopButtonInfoPanelLegacy::_textInfo)
        .Field("_textPrice", &ShopButtonInfoPanelLegacy::_textPrice)
        .Field("_imagePrice", &ShopButtonInfoPanelLegacy::_imagePrice)
        .Field("_button", &ShopButtonInfoPanelLegacy::_button)
        .Field("_buttonImage", &ShopButtonInfoPanelLegacy::_buttonImage)
        .Field("_adsSprite", &ShopButtonInfoPanelLegacy::_adsSprite)
        .Field("_adSwitcher", &ShopButtonInfoPanelLegacy::_adSwitcher);

const engine::TypeRegistration ShopButtonInfoSwitchableUiElement::reflection =
    engine::TypeBuilder<ShopButtonInfoSwitchableUiElement, engine::Behaviour>()
        .Field("_type", &ShopButtonInfoSwitchableUiElement::_type)
        .Field("_switchable", &ShopButtonInfoSwitchableUiElement::_switchable)
        .Field("_selectionSwitcher", &ShopButtonInfoSwitchableUiElement::_selectionSwitcher)
        .Field("_text", &ShopButtonInfoSwitchableUiElement::_text)
        .Field("_shouldVisibleButton", &ShopButtonInfoSwitchableUiElement::_shouldVisibleButton);

const engine::TypeRegistration ShopButtonInfoSwitchable::reflection =
    engine::TypeBuilder<ShopButtonInfoSwitchable, ShopButtonInfoPanelBase>()
        .Field("_actionButton", &ShopButtonInfoSwitchable::_actionButton)
        .Field("_elements", &ShopButtonInfoSwitchable::_elements);

QV_REFLECT_RECORD(ShopButtonStateSwitcher::StateInfo)
    .Field("State", &ShopButtonStateSwitcher::StateInfo::State)
    .Field("Switcher", &ShopButtonStateSwitcher::StateInfo::Switcher);

const engine::TypeRegistration ShopButtonStateSwitcher::reflection =
    engine::TypeBuilder<ShopButtonStateSwitcher, engine::Behaviour>().Field("_stateInfos", &ShopButtonStateSwitcher::_stateInfos);

} // namespace qv
