/*
 * Drives one shop cell: it draws a skin by its state, reports selection, and turns a press of the
 * action button into playing, using or acquiring the skin. Create gathers the child parts, SetSkin
 * binds a skin, and Show then attaches the click and new-mark listeners that Hide removes. Drawing
 * goes through UpdateButton, which hands the text to virtual methods so that cell kinds can
 * replace it. Purchases, videos and follows finish by raising OnUseSkin, leaving the use itself to
 * the listener. Answers that arrive late check that the cell still exists before touching it.
 */
#include "economy/shop/cells/ShopButtonBase.h"

#include "economy/shop/ShopFeedback.h"
#include "core/singletons/DelayManager.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/currencies/CurrencyHandlerSaveData.h"
#include "economy/shop/ShopTexts.h"
#include "economy/skins/SkinInfo.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "save/QuorvalenSave.h"
#include "services/NetworkManager.h"
#include "services/ads/AdvertisementManager.h"
#include "services/haptics/TapticManager.h"
#include "services/links/SocialManager.h"
#include "services/store/AvailableInAppProduct.h"
#include "services/store/InAppInfo.h"
#include "services/store/InAppManager.h"
#include "ui/IScreenComponent.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/switchable/SwitchableUiGraphicElements.h"
#include "ui/toasts/ToastManager.h"

namespace qv {

namespace {

using shop::Impact;
using shop::PlaySound;

// The types paid for from a balance; only these make a cell listen to balance changes.
bool IsCurrencyType(SkinGetType type) { return type == SkinGetType::MainCurrency || type == SkinGetType::PremiumCurrency; }

// Null for a type that is not a currency, so callers that pass an unchecked type must test the
// result.
ICurrencyHandler* CurrencyFor(SkinGetType type) {
    if (type == SkinGetType::MainCurrency) return MainMoneyHandler::Instance();
    if (type == SkinGetType::PremiumCurrency) return PremiumMoneyHandler::Instance();
    return nullptr;
}

// The spend is written at once, as the skin it bought is.
void SaveCurrencies() {
    if (!QuorvalenSave::HasInstance()) return;
    QuorvalenSave::Instance()->Save<MainCurrencySaveData>();
    QuorvalenSave::Instance()->Save<PremiumCurrencySaveData>();
}

// Null when the skin has no info or its info is not of the in-app kind. The const_cast is needed
// because the interface is queried without const while the skin hands out const info.
IInAppSkinInfo* InAppSkinInfo(const ISkinReward& skin) {
    return dynamic_cast<IInAppSkinInfo*>(const_cast<SkinInfo*>(skin.SkinInfo()));
}

} // namespace

// --- creation and skin ---

void ShopButtonBase::Create() {
    // Remembered once here; UpdateButton tests this flag together with the reference, so a
    // switcher destroyed later is skipped.
    _hasStateSwitcher = static_cast<bool>(_stateSwitcher);
    if (_infoPanel) _infoPanel->Initialize();
    _screenComponents.clear();
    _screenComponentOwners.clear();
    // Parts are kept as plain interface pointers, with a weak reference to each owner at the same
    // index in the second list. Both lists must grow together: Show and Hide test the owner before
    // they touch the part.
    for (IScreenComponent* part : gameObject()->GetComponentsInChildren<IScreenComponent>(true)) {
        auto* owner = dynamic_cast<engine::Component*>(part);
        // A part that is not a component has no owner to watch, so it is left out.
        if (!owner) continue;
        _screenComponents.push_back(part);
        _screenComponentOwners.emplace_back(owner);
    }
    // The find flash stays invisible until PlayFindAnimation.
    if (_findCanvasGroup) _findCanvasGroup->alpha = 0;
    for (IScreenComponent* part : _screenComponents) part->Create();
}

void ShopButtonBase::SetSkin(std::shared_ptr<ISkinReward> skin) {
    // The old skin's balance subscription ends first, even when the new skin is null. A null skin
    // then leaves the cell's picture as it was. The new-mark listener is not moved here; it
    // follows the skin at the next Show.
    UnsubscribeBalance();
    _skin = std::move(skin);
    if (!_skin) return;
    SwitchSelectionState(false);
    if (_skinImageActivitySwitcher) _skinImageActivitySwitcher->SetupCustomSprites(_skin->Sprite(), _skin->InactiveSprite());
    // The balance matters only while the skin is locked behind a currency price. The subscription
    // lasts until the next SetSkin or until the cell is destroyed.
    if (_skin->CurrentSkinState() == SkinState::Locked && IsCurrencyType(_skin->GetInfo().Type)) SubscribeBalance();
}

void ShopButtonBase::SubscribeBalance() {
    ICurrencyHandler* currency = CurrencyFor(_skin->GetInfo().Type);
    if (!currency) return;
    // The currency type is kept beside the token, so that unsubscribing reaches the same handler
    // even if the skin's info has changed by then.
    _balanceType = _skin->GetInfo().Type;
    engine::Ref<ShopButtonBase> self(this);
    _balanceToken = currency->UpdateBalance.Subscribe([self](CurrencyUpdateData) {
        if (self) self->OnMoneyBalanceRefresh();
    });
}

void ShopButtonBase::UnsubscribeBalance() {
    if (_balanceToken) {
        // HasInstance is asked before CurrencyFor, which calls Instance(), so that teardown does
        // not reach for a handler that is already gone.
        const bool alive = _balanceType == SkinGetType::MainCurrency ? MainMoneyHandler::HasInstance() : PremiumMoneyHandler::HasInstance();
        if (ICurrencyHandler* currency = alive ? CurrencyFor(_balanceType) : nullptr) currency->UpdateBalance.Unsubscribe(_balanceToken);
    }
    _balanceToken = 0;
    _balanceType = SkinGetType::None;
}

// The cell does not redraw itself on a balance change; it only passes the news on to whoever
// listens.
void ShopButtonBase::OnMoneyBalanceRefresh() { OnGetTypeElementRefresh.Invoke(); }

// --- show and hide ---

void ShopButtonBase::Show() {
    // Makes Show repeatable: without it a second Show would subscribe again and one click would
    // act twice. It also means the parts receive a Hide before their first Show.
    Hide();
    engine::Ref<ShopButtonBase> self(this);
    if (engine::Button* select = _selectButton.Get()) {
        // The button subscribed to is remembered, so Hide unsubscribes from that one even if the
        // authored reference has been changed since.
        _listenedSelect = select;
        _selectToken = select->onClick.Subscribe([self] {
            if (self) self->OnSelectButtonClicked();
        });
    }
    if (engine::Button* action = _actionButton.Get()) {
        _listenedAction = action;
        _actionToken = action->onClick.Subscribe([self] {
            if (self) self->OnActionButtonClicked();
        });
    }
    for (std::size_t i = 0; i < _screenComponents.size(); ++i) {
        if (!_screenComponentOwners[i]) continue;
        _screenComponents[i]->Initialize(nullptr);
        _screenComponents[i]->Show();
    }
    if (_skin) {
        // Kept for the same reason: SetSkin may replace _skin while this listener is still
        // attached to the old one.
        _listenedSkin = _skin;
        _newToken = _skin->OnNewChangedEvent.Subscribe([self] {
            if (self) self->SkinOnOnNewChangedEvent();
        });
    }
    RefreshNew();
}

// Harmless before the first Show: nothing is listened to yet, so only the parts are told to hide.
void ShopButtonBase::Hide() {
    if (engine::Button* select = _listenedSelect.Get()) select->onClick.Unsubscribe(_selectToken);
    if (engine::Button* action = _listenedAction.Get()) action->onClick.Unsubscribe(_actionToken);
    _listenedSelect = _listenedAction = nullptr;
    _selectToken = _actionToken = 0;
    if (_listenedSkin) _listenedSkin->OnNewChangedEvent.Unsubscribe(_newToken);
    _listenedSkin.reset();
    _newToken = 0;
    for (std::size_t i = 0; i < _screenComponents.size(); ++i)
        if (_screenComponentOwners[i]) _screenComponents[i]->Hide();
}

void ShopButtonBase::OnDestroy() {
    Hide();
    UnsubscribeBalance();
    _findTweener.Kill();
    // A pending follow still grants its skin (the delay holds the cell weakly).
}

void ShopButtonBase::SkinOnOnNewChangedEvent() { RefreshNew(); }

// The mark is off for a cell without a skin.
void ShopButtonBase::RefreshNew() { _newSwitcher.SwitchActivity(_skin && _skin->IsNew()); }

// --- drawing ---

void ShopButtonBase::SetPanel(TextPanelTypes type, const std::string& text, const TextFormatValues& values) {
    // A cell without an info panel drops the text silently.
    if (ShopButtonInfoPanelBase* panel = _infoPanel.Get()) panel->SetTextPanel(type, text, values);
}

// Redraws everything that depends on the skin's state and leaves the selection alone. A locked
// skin gets the inactive look, while Used and Unlocked share the active one. The texts go through
// virtual methods, called with false so that the base versions write theirs.
void ShopButtonBase::UpdateButton() {
    if (!_skin) return;
    if (_skinImage) _skinImage->sprite = _skin->Sprite();
    const SkinState state = _skin->CurrentSkinState();
    if (_skinImageActivitySwitcher) _skinImageActivitySwitcher->SwitchActivity(state != SkinState::Locked);
    _unlockedSwitcher.SwitchActivity(state != SkinState::Locked);
    RefreshNew();
    switch (state) {
    case SkinState::Used: UpdateButtonUsed(false); break;
    case SkinState::Unlocked: UpdateButtonUnlocked(false); break;
    case SkinState::Locked: UpdateButtonLocked(); break;
    }
    if (_hasStateSwitcher && _stateSwitcher) _stateSwitcher->SetState(state);
}

// With isOverride true the base writes nothing; a derived cell passes true when it sets its own
// text.
void ShopButtonBase::UpdateButtonUnlocked(bool isOverride) {
    if (!isOverride) SetPanel(TextPanelTypes::Info, _skin->Text());
}

void ShopButtonBase::UpdateButtonUsed(bool isOverride) {
    if (!isOverride) SetPanel(TextPanelTypes::Info, _skin->Text());
}

// Says how the skin can be obtained, by its get type. A currency price of 500 is shown as "500" on
// that currency's panel, while days and levels put the number into a format from the texts asset.
void ShopButtonBase::UpdateButtonLocked() {
    const SkinProgressInfo info = _skin->GetInfo();
    const std::string value = std::to_string(info.Value);
    const TextsSettings& texts = ShopTexts();
    switch (info.Type) {
    case SkinGetType::MainCurrency: SetPanel(TextPanelTypes::PriceMainCurrency, value); break;
    case SkinGetType::PremiumCurrency: SetPanel(TextPanelTypes::PricePremiumCurrency, value); break;
    case SkinGetType::ChestRoom: SetPanel(TextPanelTypes::Info, texts.ChestRoomInfo); break;
    case SkinGetType::Days: SetPanel(TextPanelTypes::Info, texts.DayFormat, {info.Value}); break;
    case SkinGetType::Level: SetPanel(TextPanelTypes::Info, texts.LevelFormat, {info.Value}); break;
    case SkinGetType::Ads:
        // Progress over goal: 2 videos counted out of 5 needed reads "2/5".
        SetPanel(TextPanelTypes::PriceAds, std::to_string(_skin->GetSkinProgressInfo(SkinGetType::Ads).Value) + "/" + value);
        break;
    case SkinGetType::PercentProgress:
    case SkinGetType::None: SetPanel(TextPanelTypes::Info, _skin->Text()); break;
    case SkinGetType::InApp: {
        IInAppSkinInfo* inApp = InAppSkinInfo(*_skin);
        std::shared_ptr<InAppInfo> product = inApp ? inApp->GetInAppInfo() : nullptr;
        std::shared_ptr<AvailableInAppProduct> available =
            product && InAppManager::Instance() ? InAppManager::Instance()->GetAvailableProduct(product.get()) : nullptr;
        // Without an available product the panel keeps what it showed before.
        if (!available) break;
        engine::Ref<ShopButtonBase> self(this);
        // Held weakly, so a pending price request does not keep the skin alive.
        std::weak_ptr<ISkinReward> shownSkin = _skin;
        available->GetPrice([self, shownSkin](const std::string& price, float) {
            // The answer may come after the cell was given another skin or destroyed.
            if (!self || self->_skin != shownSkin.lock()) return;
            self->SetPanel(TextPanelTypes::InApp, price);
        });
        break;
    }
    case SkinGetType::FacebookFollow: SetPanel(TextPanelTypes::FacebookFollow, ""); break;
    case SkinGetType::InstagramFollow: SetPanel(TextPanelTypes::InstagramFollow, ""); break;
    case SkinGetType::TwitterFollow: SetPanel(TextPanelTypes::TwitterFollow, ""); break;
    }
}

// --- selection ---

void ShopButtonBase::OnSelectButtonClicked() {
    // Cell kinds restrict this through CanSelect; the horizontal kind refuses a locked skin.
    if (CanSelect()) SelectButton(true);
}

void ShopButtonBase::SelectButton(bool isManualSelect) {
    // Only a player's press gives feedback and clears the new mark; a selection made by code is
    // silent and leaves the mark on.
    if (isManualSelect) {
        Impact(_selectImpact);
        PlaySound(_selectSound);
        if (_skin) _skin->SetIsNew(false);
    }
    // A listener may destroy the cell, hence the weak reference tested after the event. The cell
    // turns itself on last, so a listener that switches all cells off still leaves this one
    // selected.
    engine::Ref<ShopButtonBase> self(this);
    OnButtonSelected.Invoke(this);
    if (self) SwitchSelectionState(true);
}

void ShopButtonBase::SwitchSelectionState(bool isSelected) {
    // Set before UpdateButton, because the vertical cell picks its text by IsActive() while
    // drawing.
    _isActive = isSelected;
    UpdateButton();
    _selectionSwither.SwitchActivity(isSelected);
    if (_infoPanel) _infoPanel->SwitchSelection(isSelected);
    // The offset is assigned, not added, so repeated selections do not push the cell further. Its
    // resting place is the local origin.
    if (_rootTransform) _rootTransform->SetLocalPosition(isSelected ? _selectionOffset : engine::Vector3(0, 0, 0));
    if (_switchableUiBackground) _switchableUiBackground->SwitchActivity(isSelected);
}

void ShopButtonBase::RefreshButton() {
    if (!_skin) return;
    // Selection is derived from the state here: the used skin's cell is selected and any other is
    // not.
    _currentState = _skin->CurrentSkinState();
    SwitchSelectionState(_currentState == SkinState::Used);
}

// True only for a locked skin whose currency price the balance covers: with a balance of 500, a
// price of 300 notifies and 800 does not. Skins obtained in other ways never notify.
bool ShopButtonBase::CanNotify() const {
    if (!_skin || _skin->CurrentSkinState() != SkinState::Locked) return false;
    const SkinProgressInfo info = _skin->GetInfo();
    if (info.Type == SkinGetType::MainCurrency) return MainMoneyHandler::Instance()->IsEnoughCurrency(info.Value);
    if (info.Type == SkinGetType::PremiumCurrency) return PremiumMoneyHandler::Instance()->IsEnoughCurrency(info.Value);
    return false;
}

// --- action ---

void ShopButtonBase::OnActionButtonClicked() { MakeActionWithButton(); }

// The opening haptic and sound travel with the event; the cell plays neither itself.
void ShopButtonBase::RaiseUseSkin() { OnUseSkin.Invoke(this, _openImpact, _openSound); }

// A used skin starts play, an unlocked one is put to use, and a locked one is acquired in the way
// its get type names. The types that need play or progress, such as days and levels, fall to the
// default and do nothing on a press.
void ShopButtonBase::MakeActionWithButton() {
    if (!_skin) return;
    switch (_skin->CurrentSkinState()) {
    case SkinState::Used: OnPlayButtonClicked.Invoke(); return;
    case SkinState::Unlocked: RaiseUseSkin(); return;
    case SkinState::Locked: break;
    }
    const SkinProgressInfo info = _skin->GetInfo();
    const SkinValue bought(info.Value, SkinGetType::MainCurrency, "specific_currency", false);
    switch (info.Type) {
    case SkinGetType::MainCurrency:
        // The spend comes first and may fail; then nothing is saved or collected and the player is
        // told why.
        if (!MainMoneyHandler::Instance()->TrySpend(info.Value)) {
            ToastManager::Instance()->ShowNoMainCurrency();
            return;
        }
        SaveCurrencies();
        _skin->Collect(bought, true);
        RaiseUseSkin();
        return;
    case SkinGetType::PremiumCurrency:
        if (!PremiumMoneyHandler::Instance()->TrySpend(info.Value)) return;
        SaveCurrencies();
        _skin->Collect(bought, true);
        RaiseUseSkin();
        return;
    case SkinGetType::Ads: {
        engine::Ref<ShopButtonBase> self(this);
        // The callback owns the skin, so the video can be counted even if the cell has let go of
        // it.
        std::shared_ptr<ISkinReward> skin = _skin;
        AdvertisementManager::Instance()->ShowVideo(
            [self, skin](bool success) {
                if (!success) return;
                // The watched video counts for the skin even when the shop went meanwhile.
                skin->Collect(SkinValue(1, SkinGetType::Ads, "specific_ads", false), true);
                // The cell may show another skin by now; redrawing it or raising its use would
                // then concern the wrong one.
                if (!self || self->_skin != skin) return;
                // Each video adds 1. With 3 needed, the earlier ones only redraw the counter, and
                // the one that unlocks the skin goes straight on to its use.
                if (skin->CurrentSkinState() != SkinState::Locked)
                    self->RaiseUseSkin();
                else
                    self->UpdateButton();
            },
            "ad_skin_" + _skin->SkinType() + "_increase_progress");
        return;
    }
    case SkinGetType::InApp: {
        IInAppSkinInfo* inApp = InAppSkinInfo(*_skin);
        std::shared_ptr<InAppInfo> product = inApp ? inApp->GetInAppInfo() : nullptr;
        if (!product) return;
        engine::Ref<ShopButtonBase> self(this);
        // The cell collects nothing here: a successful purchase only raises the use, and a failed
        // one changes nothing in the cell.
        InAppManager::Instance()->PurchaseProduct(product, [self](bool success, std::shared_ptr<InAppInfo>) {
            if (success && self) self->RaiseUseSkin();
        });
        return;
    }
    case SkinGetType::FacebookFollow:
        TryGetSocialSkinReward(SocialUrlType::Facebook, SkinValue(info.Value, info.Type, "facebook_follow", false));
        return;
    case SkinGetType::InstagramFollow:
        TryGetSocialSkinReward(SocialUrlType::Instagram, SkinValue(info.Value, info.Type, "instagram_follow", false));
        return;
    case SkinGetType::TwitterFollow:
        TryGetSocialSkinReward(SocialUrlType::Twitter, SkinValue(info.Value, info.Type, "twitter_follow", false));
        return;
    default: return;
    }
}

// True means the page was requested, not that the player followed. The network is checked first,
// so an offline press ends with a toast and no grant.
bool ShopButtonBase::TryGetUrlSkin(SocialUrlType urlType) {
    if (!NetworkManager::HasNetwork()) {
        ToastManager::Instance()->ShowNoNetwork();
        return false;
    }
    SocialManager::Instance()->OpenUrl(urlType);
    return true;
}

void ShopButtonBase::TryGetSocialSkinReward(SocialUrlType urlType, SkinValue skinValue) {
    // One follow at a time per cell: presses during the delay are ignored.
    if (_socialPending) return;
    if (!TryGetUrlSkin(urlType)) return;
    // Set only after the page was requested, so a press that failed for lack of network can be
    // repeated at once.
    _socialPending = true;
    engine::Ref<ShopButtonBase> self(this);
    // The skin and its value are captured for the delay, since the cell may be given another skin
    // before it ends.
    std::shared_ptr<ISkinReward> skin = _skin;
    _socialDelay = DelayManager::Instance()->ExecuteInTimeUnscaled(GetSocialSkinRewardDelay, [self, skin, skinValue] {
        // The page was opened: the skin is granted whatever became of the cell.
        skin->Collect(skinValue, true);
        if (!self) return;
        // Cleared before the use is raised, so a listener already finds the cell ready for another
        // press.
        self->_socialPending = false;
        self->_socialDelay = {};
        // Raised only if the cell still shows the granted skin; otherwise another skin would be
        // put to use.
        if (self->_skin == skin) self->RaiseUseSkin();
    });
}

// --- find flash ---

void ShopButtonBase::PlayFindAnimation() {
    // The running flash is stopped first, or two tweens would write the same alpha.
    _findTweener.Kill();
    _findTweener = {};
    engine::CanvasGroup* group = _findCanvasGroup.Get();
    if (!group) return;
    group->alpha = 0;
    // The group is held weakly, because it may be destroyed while the tween still runs.
    engine::Ref<engine::CanvasGroup> target(group);
    const float to = _findAnimationInfo.Value;
    // Alpha is the authored value times the progress: with a value of 0.8, progress 0.5 gives 0.4.
    // The authored curve shapes the progress, and the tween is linked to the cell.
    _findTweener = engine::Tweens::ToProgress(
                       [target, to](float t) {
                           if (engine::CanvasGroup* g = target.Get()) g->alpha = to * t;
                       },
                       _findAnimationInfo.Duration)
                       .SetEase(_findAnimationInfo.Curve)
                       .SetUpdate(true)
                       .SetLink(this);
}

// --- cell kinds ---

bool HorizontalShopButton::CanSelect() const { return _skin && _skin->CurrentSkinState() != SkinState::Locked; }

void HorizontalShopButton::SelectButton(bool isManualSelect) {
    // The skin is used before the base selection, so that listeners and the redraw see the state
    // after the use. A locked skin selected by code is shown as selected but not used.
    if (CanSelect()) _skin->Use();
    ShopButtonBase::SelectButton(isManualSelect);
}

void VerticalShopButton::SwitchSelectionState(bool isSelected) {
    ShopButtonBase::SwitchSelectionState(isSelected);
    // The action button is present only on the selected cell, so the others cannot be bought or
    // used by accident.
    if (_actionButton) _actionButton->gameObject()->SetActive(isSelected);
}

void VerticalShopButton::UpdateButtonUnlocked(bool isOverride) {
    // The base is told that its text is overridden; this cell then writes the use caption when
    // selected and the unlocked caption otherwise.
    ShopButtonBase::UpdateButtonUnlocked(true);
    (void)isOverride;
    const TextsSettings& texts = ShopTexts();
    if (IsActive())
        SetPanel(TextPanelTypes::Action, texts.Use);
    else
        SetPanel(TextPanelTypes::Info, texts.Unlocked);
}

void VerticalShopButton::UpdateButtonUsed(bool isOverride) {
    // Same scheme for the used skin: the selected cell offers play, the others state that it is
    // used.
    ShopButtonBase::UpdateButtonUsed(true);
    (void)isOverride;
    const TextsSettings& texts = ShopTexts();
    if (IsActive())
        SetPanel(TextPanelTypes::Action, texts.Play);
    else
        SetPanel(TextPanelTypes::Info, texts.Used);
}

// Only authored fields are listed; listeners, tokens and the current skin are runtime state.
const engine::TypeRegistration ShopButtonBase::reflection =
    engine::TypeBuilder<ShopButtonBase, engine::Behaviour>()
        .Field("_rootTransform", &ShopButtonBase::_rootTransform)
        .Field("_skinImage", &ShopButtonBase::_skinImage)
        .Field("_switchableUiBackground", &ShopButtonBase::_switchableUiBackground)
        .Field("_stateSwitcher", &ShopButtonBase::_stateSwitcher)
        .Field("_selectButton", &ShopButtonBase::_selectButton)
        .Field("_actionButton", &ShopButtonBase::_actionButton)
        .Field("_infoPanel", &ShopButtonBase::_infoPanel)
        .Field("_findAnimationInfo", &ShopButtonBase::_findAnimationInfo)
        .Field("_findCanvasGroup", &ShopButtonBase::_findCanvasGroup)
        .Field("_skinImageActivitySwitcher", &ShopButtonBase::_skinImageActivitySwitcher)
        .Field("_selectionOffset", &ShopButtonBase::_selectionOffset)
        .Field("_selectionSwither", &ShopButtonBase::_selectionSwither)
        .Field("_unlockedSwitcher", &ShopButtonBase::_unlockedSwitcher)
        .Field("_newSwitcher", &ShopButtonBase::_newSwitcher)
        .Field("_selectImpact", &ShopButtonBase::_selectImpact)
        .Field("_selectSound", &ShopButtonBase::_selectSound)
        .Field("_openImpact", &ShopButtonBase::_openImpact)
        .Field("_openSound", &ShopButtonBase::_openSound);
// The cell kinds add no fields of their own. Each names its direct base, through which the
// inherited fields are reached.
const engine::TypeRegistration HorizontalShopButton::reflection = engine::TypeBuilder<HorizontalShopButton, ShopButtonBase>();
const engine::TypeRegistration VerticalShopButton::reflection = engine::TypeBuilder<VerticalShopButton, ShopButtonBase>();
const engine::TypeRegistration DefaultSkinShopButton::reflection = engine::TypeBuilder<DefaultSkinShopButton, HorizontalShopButton>();
const engine::TypeRegistration ExampleSkinShopButton::reflection = engine::TypeBuilder<ExampleSkinShopButton, ShopButtonBase>();

} // namespace qv
