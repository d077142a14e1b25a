/*
 * Runs two paid buttons: one charges for a random unlock and reports a successful payment through
 * OnClicked, the other grants a reward after a video. The unlock price depends on a saved count
 * per section key, so the path is count, price, payment, higher count, save, then the event.
 * Picking and granting the skin is left to whoever listens. Both buttons pass callbacks that may
 * answer after the button is gone, so these hold it weakly and still record what was paid or
 * earned.
 */
#include "economy/shop/sections/UnlockRandomElementButton.h"

#include <limits>

#include "core/text/StringUtils.h"
#include "economy/prices/SpendForAdSettings.h"
#include "economy/prices/SpendSettingsBase.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "economy/shop/ShopTexts.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "save/SaveDataBuilder.h"
#include "services/NetworkManager.h"
#include "services/ads/AdvertisementManager.h"
#include "economy/currencies/CurrencyHandlerSaveData.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"

namespace qv {

SafeDictionary<std::string, int> ShopSectionSaveData::OpenedByButtonCount{};

QV_SAVE_DATA(ShopSectionSaveData, QuorvalenSaveData).Static("OpenedByButtonCount", &ShopSectionSaveData::OpenedByButtonCount);

namespace {

// Saves the unlock count together with the currency data, so a paid unlock and the raised price
// reach the save in the same step. Without a save instance the count changes in memory only.
void SaveCounters() {
    if (!QuorvalenSave::HasInstance()) return;
    QuorvalenSave::Instance()->Save<ShopSectionSaveData>();
    QuorvalenSave::Instance()->Save<MainCurrencySaveData>();
}

} // namespace

// --- unlock random ---

void UnlockRandomElementButton::Create() {
    ButtonBase::Create();
    // On a migration launch the count under the old key replaces the one held for this section,
    // with 0 when the old store has none. SectionKey has to be set before Create, since both keys
    // are built from it.
    if (QuorvalenSave::HasInstance() && QuorvalenSave::Instance()->IsMigrationLaunch())
        ShopSectionSaveData::OpenedByButtonCount[SectionKey] =
            engine::LegacyStore::LoadInt(SectionKey + ShopSectionSaveData::LegacyKeySuffix, 0);
    if (!_spendSettings) return;
    ISpendImplementation* payer = _spendSettings->Implementation();
    if (!payer) return;
    // The payer is a process-wide service (a currency, the video) outliving the screen: the
    // handler holds the button weakly and is left in place.
    engine::Ref<UnlockRandomElementButton> self(this);
    payer->OnSpendImplRefresh.Subscribe([self] {
        if (self) self->OnSpendSettingsRefresh.Invoke();
    });
}

int UnlockRandomElementButton::OpenedCount() const {
    return ShopSectionSaveData::OpenedByButtonCount.GetValueSave(SectionKey, 0);
}

// With two unlocks already counted the price is asked at 2, and a section with none asks at 0.
// Returns 0 without spend settings.
double UnlockRandomElementButton::SpendValue() const {
    // The section's own count, passed to the shared price rather than written on it.
    return _spendSettings ? _spendSettings->SpendValueAt(static_cast<float>(OpenedCount())) : 0;
}

bool UnlockRandomElementButton::CanNotify() const {
    return _shouldNotify && _spendSettings && _spendSettings->CanSpendValue(SpendValue());
}

void UnlockRandomElementButton::Refresh(int lockedButtonsCount) {
    // Stored before the early return, so HasLockedSkins is right even for a button without a
    // price.
    _lockedButtonsCount = lockedButtonsCount;
    if (!_spendSettings) return;
    const double value = SpendValue();
    // A price's text is a number, or a term of its own (a video price's "Free").
    std::string price = _spendSettings->GetText(value);
    if (engine::LocalizationManager::HasTerm(price)) price = TextsSettings::Translate(price);
    if (_unlockRandomText) _unlockRandomText->SetText(ShopTexts().UnlockRandomFormat, {price});
    // Both conditions are needed: an affordable price with no locked skin left still switches the
    // button off.
    if (_switchable) _switchable->SwitchActivity(_spendSettings->CanSpendValue(value) && lockedButtonsCount > 0);
}

void UnlockRandomElementButton::Click() {
    ButtonBase::Click();
    // Nothing is paid for a random unlock that would grant nothing (no locked skin, no search),
    // nor twice while a video price is still answering.
    if (!_spendSettings || _paying || !CanGrant || !CanGrant()) return;
    const std::string key = SectionKey;
    // Worked out before paying, so the callback needs neither the button nor its settings to know
    // the unlock type.
    const bool isVideo = dynamic_cast<SpendForAdSettings*>(_spendSettings.get()) != nullptr;
    engine::Ref<UnlockRandomElementButton> self(this);
    // Set before the call because the answer may come inside it; setting it afterwards would leave
    // the button locked for good.
    _paying = true;
    _spendSettings->TrySpendValue(
        [self, key, isVideo](bool success) {
            if (self) self->_paying = false;
            if (!success) return;
            // Uses the copied key, so a payment that ends after the button is destroyed still
            // counts. A count of 2 becomes 3 here, and the next SpendValue is asked at 3; a failed
            // payment leaves the price as it was.
            ShopSectionSaveData::OpenedByButtonCount[key] += 1;
            // The save comes before OnClicked, so the payment is recorded before any listener
            // starts the unlock.
            SaveCounters();
            if (self) self->OnClicked.Invoke(isVideo ? "random_ads" : "random_currency");
        },
        SpendValue());
}

// --- coins for a video ---

void ButtonGetAdMoney::Show() {
    ButtonBase::Show();
    // Each show starts a new allowance. Zero or a negative count means no limit, held as the
    // largest int so that the checks and the decrement need no special case.
    _leftCollectsCount = _availableCollectsCount > 0 ? _availableCollectsCount : std::numeric_limits<int>::max();
    Refresh();
}

void ButtonGetAdMoney::Refresh() {
    if (_adMoneyText && _adReward)
        _adMoneyText->SetText(ShopTexts().GetMoneyForAd,
                              {StringUtils::BigNumberToString(_adReward->amountToAdd, _moneyAmountNumbers, true)});
    if (_switchable) _switchable->SwitchActivity(NetworkManager::HasNetwork() && _leftCollectsCount > 0);
}

void ButtonGetAdMoney::Click() {
    ButtonBase::Click();
    // The count starts at 0, so a click before the first Show does nothing.
    if (_leftCollectsCount <= 0) return;
    engine::Ref<ButtonGetAdMoney> self(this);
    std::shared_ptr<MainCurrencyRewardSO> reward = _adReward;
    AdvertisementManager::Instance()->ShowVideo(
        [self, reward](bool success) {
            if (!success) return;
            // The reward is held by the callback itself and is collected and saved before the
            // button is checked, so closing the screen during the video doesn't lose it.
            if (reward) reward->Collect();
            if (QuorvalenSave::HasInstance()) QuorvalenSave::Instance()->Save<MainCurrencySaveData>();
            if (!self) return;
            // Only a successful video uses up a collect. With 3 available, the third success
            // leaves 0 and Refresh switches the button off.
            self->_leftCollectsCount -= 1;
            self->Refresh();
        },
        _adPlacement);
}

const engine::TypeRegistration UnlockRandomElementButton::reflection =
    engine::TypeBuilder<UnlockRandomElementButton, ButtonBase>()
        .Field("_unlockRandomText", &UnlockRandomElementButton::_unlockRandomText)
        .Field("_switchable", &UnlockRandomElementButton::_switchable)
        .Field("_spendSettings", &UnlockRandomElementButton::_spendSettings)
        .Field("_shouldNotify", &UnlockRandomElementButton::_shouldNotify);

const engine::TypeRegistration ButtonGetAdMoney::reflection =
    engine::TypeBuilder<ButtonGetAdMoney, ButtonBase>()
        .Field("_adReward", &ButtonGetAdMoney::_adReward)
        .Field("_adMoneyText", &ButtonGetAdMoney::_adMoneyText)
        .Field("_adPlacement", &ButtonGetAdMoney::_adPlacement)
        .Field("_switchable", &ButtonGetAdMoney::_switchable)
        .Field("_availableCollectsCount", &ButtonGetAdMoney::_availableCollectsCount)
        .Field("_moneyAmountNumbers", &ButtonGetAdMoney::_moneyAmountNumbers);

} // namespace qv
