#pragma once
// An offer's popup with its store buttons: while shown it listens to each button's purchase,
// and a purchase closes it. OfferPurchaseButton is the store button of the pack's offers: it
// buys its product through OfferStore and, for the no-ads product, switches ads off.

#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/buttons/ButtonBase.h"
#include "ui/screens/PopupBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class OfferConfig;
class SwitchableUiElementBase;

class OfferPurchaseButton : public ButtonBase {
public:
    engine::Event<> OnPurchased;

    void Click() override;
    bool IsPurchasing() const { return _isPurchasing; }

    // Editor data.
    std::string _productId;
    bool _disablesAds = false;

private:
    static const engine::TypeRegistration reflection;
    bool _isPurchasing = false;
};

class CommonOfferPopup : public PopupBase {
public:
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    // Editor data.
    std::vector<engine::Ref<OfferPurchaseButton>> _inAppButtons;

private:
    static const engine::TypeRegistration reflection;
    void Unbind();

    struct Listening {
        engine::Ref<OfferPurchaseButton> button;
        engine::SubscriptionToken token = 0;
    };
    std::vector<Listening> _listening;
};

// Opens one offer on demand; its switcher shows whether the offer's conditions hold.
class ShowOfferButton : public ButtonBase {
public:
    void Show() override;
    void Hide() override;
    void Click() override;
    void OnDestroy() override;

    // Editor data.
    std::shared_ptr<OfferConfig> _offerConfig;
    engine::Ref<SwitchableUiElementBase> _availableSwitcher;

private:
    static const engine::TypeRegistration reflection;
    void RefreshAvailable();
    void Unbind();

    engine::SubscriptionToken _refreshToken = 0;
    std::shared_ptr<OfferConfig> _listened;
};

} // namespace qv
