#pragma once
// A screen button that buys one product through the store flow: it shows the product's price
// (the store's once it is known), switches its "available" look on once the store knows the
// product, and on a click waits for the store's initialisation if need be, blocks the UI for
// the purchase, and raises OnPurchased or OnCancelPurchase. Offers listen to those events.

#include <memory>

#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/MainThreadAnswer.h"
#include "ui/buttons/ButtonBase.h"

namespace engine {
class GameObject;
struct TypeRegistration;
} // namespace engine

namespace qv {

class InAppInfo;
class SwitchableUiElementBase;
class TextUniversal;

class InAppButton : public ButtonBase {
public:
    engine::Event<> OnPurchased;
    engine::Event<> OnCancelPurchase;

    void Create() override;
    void Click() override;
    void OnDestroy() override;

    const std::shared_ptr<InAppInfo>& CurrentInAppInfo() const { return _currentInAppInfo; }
    void SetCurrentInAppInfo(std::shared_ptr<InAppInfo> info);
    void RefreshInappInfo();
    // True from a click until the purchase's answer (also while it waits for initialisation).
    bool IsBuying() const { return _initToken != 0 || _buying; }

    // Authored data.
    std::shared_ptr<InAppInfo> _inAppInfo;
    engine::Ref<TextUniversal> _priceText;
    engine::Ref<engine::GameObject> _supportRoot;
    engine::Ref<SwitchableUiElementBase> _availableProductSwitcher;

private:
    void Buy();
    void DropWaitingBuy();

    std::shared_ptr<InAppInfo> _currentInAppInfo;
    engine::SubscriptionToken _initToken = 0;
    bool _buying = false;
    engine::AnswerHandle _alive;
    static const engine::TypeRegistration reflection;
};

} // namespace qv
