/*
 * Handles buying an offer and reaching its popup. A tap on OfferPurchaseButton starts a store
 * purchase whose answer comes through a callback; success raises OnPurchased, which
 * CommonOfferPopup listens to while shown and answers by closing. ShowOfferButton asks
 * OffersManager to open its offer and follows the config's OnRefresh to keep its availability look
 * current. Subscriptions live from Show to Hide or OnDestroy.
 */
#include "economy/offers/CommonOfferPopup.h"

#include "economy/offers/OfferConfig.h"
#include "economy/offers/OfferStore.h"
#include "economy/offers/OffersManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

void OfferPurchaseButton::Click() {
    ButtonBase::Click();
    // Taps during a running purchase are ignored, so one product is not ordered twice. A button
    // with no product does nothing.
    if (_isPurchasing || _productId.empty()) return;
    // Set before the store is called: if the callback ran at once, setting it afterwards would
    // undo the reset and leave the button blocked.
    _isPurchasing = true;
    engine::Ref<OfferPurchaseButton> self(this);
    // Copied out because the callback needs it even when the button no longer exists.
    const bool disablesAds = _disablesAds;
    OfferStore::Purchase(_productId, [self, disablesAds](bool bought) {
        // What was bought is the player's even when the button has gone meanwhile.
        if (bought && disablesAds) AdvertisementManager::Instance()->SetIsAdsDisabled(true);
        if (!self) return;
        // Reset on failure as well, so the player can try again, and before OnPurchased, so
        // listeners no longer see a purchase in progress.
        self->_isPurchasing = false;
        if (bought) self->OnPurchased.Invoke();
    });
}

void CommonOfferPopup::Show() {
    PopupBase::Show();
    Unbind();
    engine::Ref<CommonOfferPopup> self(this);
    // Each button is stored with its own token, so Unbind releases exactly what was subscribed
    // even if the list is edited meanwhile.
    for (const auto& button : _inAppButtons)
        if (OfferPurchaseButton* b = button.Get())
            _listening.push_back({button, b->OnPurchased.Subscribe([self] {
                                      if (self && self->IsActive) self->ClosePopup();
                                  })});
}

void CommonOfferPopup::Hide() {
    Unbind();
    PopupBase::Hide();
}

void CommonOfferPopup::OnDestroy() {
    Unbind();
    PopupBase::OnDestroy();
}

void CommonOfferPopup::Unbind() {
    for (const Listening& listening : _listening)
        if (OfferPurchaseButton* button = listening.button.Get()) button->OnPurchased.Unsubscribe(listening.token);
    _listening.clear();
}

void ShowOfferButton::Show() {
    ButtonBase::Show();
    Unbind();
    if (_offerConfig) {
        engine::Ref<ShowOfferButton> self(this);
        // Sharing ownership of the config keeps it alive until Unbind, and keeps the token paired
        // with the config that issued it.
        _listened = _offerConfig;
        _refreshToken = _offerConfig->OnRefresh.Subscribe([self] {
            if (self) self->RefreshAvailable();
        });
    }
    // Runs even without a config, so the button starts out in its unavailable look.
    RefreshAvailable();
}

void ShowOfferButton::Hide() {
    Unbind();
    ButtonBase::Hide();
}

void ShowOfferButton::OnDestroy() {
    Unbind();
    ButtonBase::OnDestroy();
}

void ShowOfferButton::Unbind() {
    if (_listened && _refreshToken) _listened->OnRefresh.Unsubscribe(_refreshToken);
    _listened.reset();
    _refreshToken = 0;
}

// Tests the conditions but not the interval between showings: an offer shown a minute ago still
// counts as available here.
void ShowOfferButton::RefreshAvailable() {
    if (SwitchableUiElementBase* switcher = _availableSwitcher.Get())
        switcher->SwitchActivity(_offerConfig && _offerConfig->IsMainConditionsSuccess());
}

void ShowOfferButton::Click() {
    ButtonBase::Click();
    OffersManager::Instance()->ShowOffer(_offerConfig, false);
}

const engine::TypeRegistration OfferPurchaseButton::reflection =
    engine::TypeBuilder<OfferPurchaseButton, ButtonBase>()
        .Field("_productId", &OfferPurchaseButton::_productId)
        .Field("_disablesAds", &OfferPurchaseButton::_disablesAds);

const engine::TypeRegistration CommonOfferPopup::reflection =
    engine::TypeBuilder<CommonOfferPopup, PopupBase>().Field("_inAppButtons", &CommonOfferPopup::_inAppButtons);

const engine::TypeRegistration ShowOfferButton::reflection =
    engine::TypeBuilder<ShowOfferButton, ButtonBase>()
        .Field("_offerConfig", &ShowOfferButton::_offerConfig)
        .Field("_availableSwitcher", &ShowOfferButton::_availableSwitcher);

} // namespace qv
