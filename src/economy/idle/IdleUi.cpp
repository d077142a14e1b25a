/*
 * Connects card views to the idle controller's cards and keeps them drawn. IdleUi pairs views with
 * cards once, by position, then redraws through a lookup by card type, both when shown and
 * whenever the controller raises UpdateCardsEvent. Each view holds a plain pointer to its card:
 * InitCard sets the parts that stay fixed, UpdateCard the parts that follow the card's state, and
 * ClickButton passes a tap to the card's purchase attempt. The redraw after a purchase comes
 * through the controller's event, not from the click.
 */
#include "economy/idle/IdleUi.h"

#include "economy/idle/IdleCard.h"
#include "economy/idle/IdleController.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "ui/TextUniversal.h"
#include "ui/layout/CustomContentSizeFitter.h"
#include "ui/switchable/SwitchableUiComponentElements.h"
#include "ui/switchable/SwitchableUiGraphicElements.h"

namespace qv {

void IdleCardUi::InitCard(IdleCard* card) {
    _card = card;
    // Without a card the pointer stays null, which makes UpdateCard and ClickButton return at
    // once.
    if (!card) return;
    if (SwitchableUiImageElement* icon = _iconSwitcher.Get())
        icon->SetupCustomSprites(card->staticData.icon, card->staticData.disabledIcon);
    if (TextUniversal* header = _headerText.Get()) header->SetText(card->staticData.headerText, true);
    // Binding again replaces the old click subscription; otherwise one tap would try to buy twice.
    Unbind();
    if (engine::Button* button = _button.Get()) {
        engine::Ref<IdleCardUi> self(this);
        _bound = _button;
        _clickToken = button->onClick.Subscribe([self] {
            if (self) self->ClickButton();
        });
    }
    EffectSpawner* effect = _upgradeEffect.Get();
    _hasEffect = effect != nullptr;
    // The spawner takes its effect from the card's static data, so this has to be set before
    // ClickButton can spawn it. A card with no effect leaves the source empty, and ClickButton
    // then spawns nothing.
    if (effect) effect->Info.SourceEffect = card->staticData.effectUpgradeUi;
}

void IdleCardUi::ClickButton() {
    if (!_card) return;
    // The effect plays at once, for a video card before the video has played.
    if (_card->TryBuyCard() && _hasEffect)
        if (EffectSpawner* effect = _upgradeEffect.Get(); effect && effect->Info.SourceEffect) effect->Spawn();
}

// Redraws from one snapshot of the card's dynamic data, so level, price and state all belong to
// the same moment. The size fitters come last because they depend on the texts and parts switched
// before them.
void IdleCardUi::UpdateCard() {
    if (!_card) return;
    const IdleCardUpdateData data = _card->dynamicData.GetUpdateData();
    if (TextUniversal* level = _levelInfoText.Get()) level->SetText(_card->staticData.levelText, TextFormatValues{data.levelValue});
    // "MAX" and "FREE" are terms; a price is a number and shows as it stands.
    const bool isTerm = data.state == IdleCardStates::LockedMax || data.state == IdleCardStates::ADS;
    for (const auto& price : _priceTexts)
        if (TextUniversal* text = price.Get()) text->SetText(data.priceText, isTerm);
    const bool coins = data.state == IdleCardStates::Unlocked || data.state == IdleCardStates::Locked;
    // Locked and Unlocked both show a coin price and pass true, ADS passes false. LockedMax has
    // neither a coin price nor a video offer and takes the separate call.
    if (data.state == IdleCardStates::LockedMax) _coinPriceSwitcher.SwitchFullActivity(false);
    else _coinPriceSwitcher.SwitchActivity(coins, true);
    // True here stands for a card that can be bought now, by coins or by video. Locked and
    // LockedMax pass false.
    if (SwitchableUiGroupElement* locked = _lockedSwitcher.Get())
        locked->SwitchActivity(data.state == IdleCardStates::Unlocked || data.state == IdleCardStates::ADS);
    _maxSwitcher.SwitchActivity(data.state == IdleCardStates::LockedMax, true);
    for (const auto& fitter : _contentSizeFitters)
        if (CustomContentSizeFitter* f = fitter.Get()) f->Refresh();
}

void IdleCardUi::Unbind() {
    if (engine::Button* button = _bound.Get(); button && _clickToken) button->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
    _bound = {};
}

void IdleCardUi::OnDestroy() {
    Unbind();
    engine::Behaviour::OnDestroy();
}

// Show calls this too, so the flag keeps the pairing from being done twice.
void IdleUi::Create() {
    if (_created) return;
    _created = true;
    const std::vector<IdleCard*> cards = IdleController::Instance()->Cards();
    // Pairing stops at the shorter list: with five views and three cards, the last two views stay
    // without a card. An empty view slot still uses up its index, so the card at that position
    // gets no view.
    for (std::size_t i = 0; i < idleCards.size() && i < cards.size(); ++i)
        if (IdleCardUi* view = idleCards[i].Get()) view->InitCard(cards[i]);
}

void IdleUi::Show() {
    Create();
    IdleController* controller = IdleController::Instance();
    // Changes made while the screen was hidden raised no redraw here, so the current cards are
    // drawn before listening starts.
    Refresh(controller->Cards());
    Unsubscribe();
    engine::Ref<IdleUi> self(this);
    _token = controller->UpdateCardsEvent.Subscribe([self](const std::vector<IdleCard*>& cards) {
        if (self) self->Refresh(cards);
    });
}

void IdleUi::Hide() { Unsubscribe(); }

void IdleUi::OnDestroy() {
    Unsubscribe();
    engine::Behaviour::OnDestroy();
}

void IdleUi::Unsubscribe() {
    // HasInstance is asked first so that teardown does not call on a controller that is already
    // gone.
    if (_token && IdleController::HasInstance()) IdleController::Instance()->UpdateCardsEvent.Unsubscribe(_token);
    _token = 0;
}

IdleCardUi* IdleUi::GetCardForType(const std::string& type) const {
    // Views without a card are passed over, as there is no type to compare.
    for (const auto& view : idleCards)
        if (IdleCardUi* v = view.Get(); v && v->CardData() && v->CardData()->staticData.type == type) return v;
    return nullptr;
}

// Matching by type rather than index lets the event carry the cards in any order or just some of
// them. Cards without a view are skipped; the pointers themselves must not be null.
void IdleUi::Refresh(const std::vector<IdleCard*>& cards) {
    for (IdleCard* card : cards)
        if (IdleCardUi* view = GetCardForType(card->staticData.type)) view->UpdateCard();
}

const engine::TypeRegistration IdleCardUi::reflection =
    engine::TypeBuilder<IdleCardUi, engine::Behaviour>()
        .Field("_button", &IdleCardUi::_button)
        .Field("_headerText", &IdleCardUi::_headerText)
        .Field("_levelInfoText", &IdleCardUi::_levelInfoText)
        .Field("_priceTexts", &IdleCardUi::_priceTexts)
        .Field("_coinPriceSwitcher", &IdleCardUi::_coinPriceSwitcher)
        .Field("_maxSwitcher", &IdleCardUi::_maxSwitcher)
        .Field("_contentSizeFitters", &IdleCardUi::_contentSizeFitters)
        .Field("_lockedSwitcher", &IdleCardUi::_lockedSwitcher)
        .Field("_iconSwitcher", &IdleCardUi::_iconSwitcher)
        .Field("_upgradeEffect", &IdleCardUi::_upgradeEffect);

const engine::TypeRegistration IdleUi::reflection =
    engine::TypeBuilder<IdleUi, engine::Behaviour>().Field("idleCards", &IdleUi::idleCards);

} // namespace qv
