/*
 * Pays out and presents a wheel whose slices are worth coins. A tap on the popup's button starts a
 * random spin in the base wheel, which calls OnStoppedOnIndex at the end; that adds and saves the
 * coins, then raises OnStopped, from which the popup shows the prize and frees the button. Payment
 * sits in the wheel, so it does not depend on the popup being subscribed. The popup binds its
 * handlers in Show and drops them in Hide and OnDestroy.
 */
#include "economy/wheel/CoinWheel.h"

#include "economy/currencies/CurrencyHandlerSaveData.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "save/QuorvalenSave.h"
#include "ui/TextUniversal.h"

namespace qv {

void CoinWheelSlice::Initialize(const CoinWheelSliceConfiguration& config, int wheelIndex) {
    // This copy serves the label and the getters; the payout reads the configuration through
    // CoinsOf instead.
    _coins = config.coins;
    _index = wheelIndex;
    if (engine::Image* image = _image.Get()) image->color = config.color;
    if (engine::Text* text = _amountText.Get()) text->SetText(std::to_string(config.coins));
}

int CoinWheel::CoinsOf(int index) const {
    const auto& slices = Configuration().sliceConfigurations;
    // An index outside the list is worth 0, and so is every index when no configuration is set,
    // because Configuration() then returns an empty one.
    return index >= 0 && index < static_cast<int>(slices.size()) ? slices[static_cast<std::size_t>(index)].coins : 0;
}

void CoinWheel::OnStoppedOnIndex(int index) {
    const int coins = CoinsOf(index);
    // A slice worth 0 neither touches the currency nor causes a save, but its stop is still
    // reported below.
    if (MainMoneyHandler* money = MainMoneyHandler::Instance(); money && coins != 0) {
        money->AddResource(coins);
        // Won coins are written at once, not at the next pause: a kill must not take them back.
        if (QuorvalenSave::HasInstance()) QuorvalenSave::Instance()->Save<MainCurrencySaveData>();
    }
    // Raised after the payment. The base has already cleared its spin handle, so IsSpinning is
    // false for the listeners and the button can be freed.
    OnStopped.Invoke(index, coins);
}

void CoinWheelPopup::Show() {
    PopupBase::Show();
    CoinWheel* wheel = _wheel.Get();
    if (!wheel) return;
    // The slices stay between visits, so a reopened wheel keeps its angle. The -1 picks a random
    // start slice; a configuration that is refused leaves the list empty and the next Show tries
    // again.
    if (wheel->WheelSlices.empty()) wheel->Initialize(-1);
    // A second Show without a Hide would overwrite the tokens and leave the old handlers attached,
    // so one tap would call Spin twice.
    Unbind();
    engine::Ref<CoinWheelPopup> self(this);
    // The prize line belongs to a spin of this visit: empty until the wheel stops.
    if (TextUniversal* text = _prizeText.Get(); text && !wheel->IsSpinning()) text->SetText("", false);
    if (engine::Button* button = _spinButton.Get()) {
        // The popup can be shown again while a spin still runs; the button then stays locked until
        // OnStopped arrives.
        button->interactable = !wheel->IsSpinning();
        _spinToken = button->onClick.Subscribe([self] {
            if (self) self->Spin();
        });
    }
    _stopToken = wheel->OnStopped.Subscribe([self](int index, int coins) {
        if (self) self->OnWheelStopped(index, coins);
    });
}

void CoinWheelPopup::Hide() {
    Unbind();
    PopupBase::Hide();
}

void CoinWheelPopup::OnDestroy() {
    Unbind();
    PopupBase::OnDestroy();
}

void CoinWheelPopup::Unbind() {
    if (engine::Button* button = _spinButton.Get(); button && _spinToken) button->onClick.Unsubscribe(_spinToken);
    if (CoinWheel* wheel = _wheel.Get(); wheel && _stopToken) wheel->OnStopped.Unsubscribe(_stopToken);
    // Zero means not subscribed, which lets Hide and OnDestroy both call this in turn.
    _spinToken = _stopToken = 0;
}

void CoinWheelPopup::Spin() {
    CoinWheel* wheel = _wheel.Get();
    // A negative index asks for a random stop under the lose-streak rule. When the wheel refuses
    // to start, the button and the prize line stay as they are.
    if (!wheel || !wheel->StartSpin(-1)) return;
    if (engine::Button* button = _spinButton.Get()) button->interactable = false;
    if (TextUniversal* text = _prizeText.Get()) text->SetText("", false);
}

void CoinWheelPopup::OnWheelStopped(int, int coins) {
    if (engine::Button* button = _spinButton.Get()) button->interactable = true;
    if (TextUniversal* text = _prizeText.Get()) text->SetText(_prizeFormat, {coins});
}

QV_REFLECT_RECORD(CoinWheelSliceConfiguration)
    .Field("exceptionalReward", &CoinWheelSliceConfiguration::exceptionalReward)
    .Field("coins", &CoinWheelSliceConfiguration::coins)
    .Field("color", &CoinWheelSliceConfiguration::color);

// sliceConfigurations needs at least slicesCount entries or the wheel refuses to initialize.
// minLoseStreak is also the default for a streak not yet stored: with 3, a new player reads 3,
// which is not below 3, so the first spin may already stop on an exceptional slice.
const engine::TypeRegistration CoinWheelConfiguration::reflection =
    engine::TypeBuilder<CoinWheelConfiguration, engine::ScriptableObject>()
        .Field("slicesCount", &CoinWheelConfiguration::slicesCount)
        .Field("sliceConfigurations", &CoinWheelConfiguration::sliceConfigurations)
        .Field("rotationStartSpeed", &CoinWheelConfiguration::rotationStartSpeed)
        .Field("timesToRotate", &CoinWheelConfiguration::timesToRotate)
        .Field("curve", &CoinWheelConfiguration::curve)
        .Field("useMinLoseStreakForExceptional", &CoinWheelConfiguration::useMinLoseStreakForExceptional)
        .Field("minLoseStreak", &CoinWheelConfiguration::minLoseStreak);

const engine::TypeRegistration CoinWheelSlice::reflection =
    engine::TypeBuilder<CoinWheelSlice, engine::Behaviour>()
        .Field("_image", &CoinWheelSlice::_image)
        .Field("_amountText", &CoinWheelSlice::_amountText);

const engine::TypeRegistration CoinWheel::reflection =
    engine::TypeBuilder<CoinWheel, engine::Behaviour>()
        .Field("wheelSliceTemplate", &CoinWheel::wheelSliceTemplate)
        .Field("wheelConfiguration", &CoinWheel::wheelConfiguration);

const engine::TypeRegistration CoinWheelPopup::reflection =
    engine::TypeBuilder<CoinWheelPopup, PopupBase>()
        .Field("_wheel", &CoinWheelPopup::_wheel)
        .Field("_spinButton", &CoinWheelPopup::_spinButton)
        .Field("_prizeText", &CoinWheelPopup::_prizeText)
        .Field("_prizeFormat", &CoinWheelPopup::_prizeFormat);

} // namespace qv
