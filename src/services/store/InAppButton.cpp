/*
 * Drives a purchase button from its price display to the purchase result. Create and
 * SetCurrentInAppInfo choose the product and refresh the look, with the price arriving through a
 * callback that may run twice. Click waits for the store through a subscription token, then Buy
 * hands the product to the manager; the token and _buying together mark a purchase as under way.
 */
#include "services/store/InAppButton.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/NetworkManager.h"
#include "services/store/AvailableInAppProduct.h"
#include "services/store/InAppInfo.h"
#include "services/store/InAppManager.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"
#include "ui/screens/ScreensManager.h"
#include "ui/toasts/ToastManager.h"

namespace qv {

void InAppButton::Create() {
    ButtonBase::Create();
    _currentInAppInfo = _inAppInfo;
    RefreshInappInfo();
}

void InAppButton::SetCurrentInAppInfo(std::shared_ptr<InAppInfo> info) {
    _currentInAppInfo = std::move(info);
    RefreshInappInfo();
}

void InAppButton::RefreshInappInfo() {
    if (!_currentInAppInfo) return;
    if (!_currentInAppInfo->IsSupportedHere()) {
        if (engine::GameObject* root = _supportRoot.Get()) root->SetActive(false);
        return;
    }
    InAppManager* manager = InAppManager::Instance();
    const auto available = manager ? manager->GetAvailableProduct(_currentInAppInfo.get()) : nullptr;
    if (!available) return;
    if (!_priceText) {
        if (SwitchableUiElementBase* switcher = _availableProductSwitcher.Get()) switcher->SwitchActivity(available->HasProduct());
        return;
    }
    engine::Ref<InAppButton> self(this);
    const std::weak_ptr<AvailableInAppProduct> product = available;
    // The callback runs at once and, for a product not yet bound, again when the store binds it.
    // The handle passed last stops that second call once the button is gone.
    available->GetPrice(
        [self, product](const std::string& text, float) {
            if (!self) return;
            if (TextUniversal* label = self->_priceText.Get()) label->SetText(text, false);
            // The product is captured weakly because this callback may be stored in the product's
            // own event, where a shared pointer would keep the product alive through itself.
            const auto bound = product.lock();
            if (SwitchableUiElementBase* switcher = self->_availableProductSwitcher.Get())
                switcher->SwitchActivity(bound && bound->HasProduct());
        },
        _alive.Handle());
}

void InAppButton::Click() {
    ButtonBase::Click();
    // A new click replaces an earlier wait, so several clicks before the store is up lead to one
    // purchase, not several.
    DropWaitingBuy();
    if (!NetworkManager::HasNetwork()) {
        if (ToastManager::HasInstance()) ToastManager::Instance()->ShowNoNetwork();
        return;
    }
    InAppManager* manager = InAppManager::Instance();
    if (!manager || _buying) return;
    engine::Ref<InAppButton> self(this);
    // Zero when the store is up already: the buy ran inside the call.
    const engine::SubscriptionToken token = manager->SubscribeInitialize([self] {
        if (!self) return;
        // The one-time subscription is spent by now; clearing the token leaves _buying alone to
        // say whether a purchase runs.
        self->_initToken = 0;
        self->Buy();
    });
    // If the callback ran inside the call, there is nothing left to wait for and no token to keep.
    if (token && !_buying) _initToken = token;
}

void InAppButton::Buy() {
    InAppManager* manager = InAppManager::Instance();
    if (!manager || !_currentInAppInfo) return;
    ScreensManager* screens = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
    const ScreensManager::BlockToken block = screens ? screens->BlockUi(ScreenBlockType::Default) : 0;
    engine::Ref<InAppButton> self(this);
    // Set before the call because the manager can refuse at once, inside PurchaseProduct. Set
    // afterwards, it would overwrite the callback's reset and block further clicks.
    _buying = true;
    manager->PurchaseProduct(_currentInAppInfo, [self, block](bool success, std::shared_ptr<InAppInfo>) {
        // The UI is released before the button is checked, so a button destroyed during the
        // purchase does not leave the screen blocked.
        if (block && ScreensManager::HasInstance()) ScreensManager::Instance()->UnBlockUi(block);
        if (!self) return;
        self->_buying = false;
        if (success) self->OnPurchased.Invoke();
        else self->OnCancelPurchase.Invoke();
    });
}

void InAppButton::DropWaitingBuy() {
    if (_initToken && InAppManager::HasInstance()) InAppManager::Instance()->UnsubscribeInitialize(_initToken);
    _initToken = 0;
}

void InAppButton::OnDestroy() {
    DropWaitingBuy();
    ButtonBase::OnDestroy();
}

const engine::TypeRegistration InAppButton::reflection =
    engine::TypeBuilder<InAppButton, ButtonBase>()
        .Field("_inAppInfo", &InAppButton::_inAppInfo)
        .Field("_priceText", &InAppButton::_priceText)
        .Field("_supportRoot", &InAppButton::_supportRoot)
        .Field("_availableProductSwitcher", &InAppButton::_availableProductSwitcher);

} // namespace qv
