#pragma once
// A ready-made button that shows a price, is switched off (greyed) while the price cannot be
// paid, and pays on click. The value is the price's own, or a fixed one a caller sets (dropped
// on hide). Other code may add entries to CanSpend to grey the button out for reasons of its
// own. A price paid by video answers later; the button does not block repeated clicks itself.
//
//   button->SetSpendSettings(price);
//   button->SetSpendValue(cardPrice);
//   button->OnSuccess.Subscribe([] { /* bought */ });
//
// Extensions (SpendButtonExt, registered for reflection with it as their base) follow the
// button's show and hide and hear each failed payment.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/values/BoolValuesList.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "ui/buttons/ButtonBase.h"

namespace engine {
class Image;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ISpendImplementation;
class SpendSettingsBase;
class SwitchableUiElementBase;
class TextUniversal;
struct CommonSpendInfo;

class SpendButtonExt {
public:
    virtual ~SpendButtonExt() = default;
    virtual void Show() {}
    virtual void Hide() {}
    virtual void FailSpend(double) {}
};

class SpendButton : public ButtonBase {
public:
    static constexpr const char* SpendKey = "spend";

    engine::Event<> OnSuccess;
    engine::Event<> OnPreSuccess;

    void Show() override;
    void Hide() override;
    void Click() override;
    virtual void Refresh();
    virtual void SuccessCallback();
    void OnDestroy() override;

    void SetSpendSettings(const std::shared_ptr<SpendSettingsBase>& settings);
    // A fixed value instead of the price's own, until the next hide.
    void SetSpendValue(double value);
    void SetSpendInfo(const CommonSpendInfo& info);
    // The multiplier the price is asked at (a growing price's count of earlier unlocks): the
    // button's own, so that buttons sharing a price asset do not set each other's price.
    void SetSpendOffsetMultiplier(float multiplier);
    // Pays the button's value with the caller's callback and raises no button event.
    void TrySpend(std::function<void(bool)> callback);

    const std::shared_ptr<SpendSettingsBase>& SpendSettings() const { return _spendSettings; }
    AndBoolValuesList& CanSpend() { return _canSpend; }
    double SpendValue() const { return _spendValue; }
    bool IsShowed() const { return _isShowed; }

    // Authored data.
    engine::Ref<TextUniversal> _spendText;
    engine::Ref<SwitchableUiElementBase> _switchable;
    std::shared_ptr<SpendSettingsBase> _spendSettings;
    engine::Ref<engine::Image> _spendImage;
    bool _hasZeroSpendText = false;
    std::string _zeroSpendText;
    std::vector<std::shared_ptr<SpendButtonExt>> _exts;

private:
    static const engine::TypeRegistration reflection;
    void SubscribePayer();
    void UnsubscribePayer();
    void OnCanSpendRefreshed();

    bool _isShowed = false;
    bool _hasSpendValue = false;
    double _spendValue = 0;
    std::optional<float> _spendOffsetMultiplier;
    AndBoolValuesList _canSpend;
    engine::SubscriptionToken _canSpendToken = 0;
    ISpendImplementation* _payer = nullptr;
    engine::SubscriptionToken _payerToken = 0;
};

} // namespace qv
