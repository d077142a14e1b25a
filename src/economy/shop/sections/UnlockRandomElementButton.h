#pragma once
// The buttons under a section's grid: unlock a random locked skin of the section for a price
// that grows with each such unlock in that section (the count is saved per section key), and
// get coins for a rewarded video.

#include <functional>
#include <memory>
#include <string>

#include "core/math/collections/SafeDictionary.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"
#include "save/QuorvalenSaveData.h"
#include "ui/buttons/ButtonBase.h"

namespace qv {

class MainCurrencyRewardSO;
class SpendSettingsBase;
class SwitchableUiElementBase;
class TextUniversal;

// Skins unlocked in each section by its unlock-random buttons, by section key.
class ShopSectionSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyKeySuffix = "_opened_by_button_count";
    static SafeDictionary<std::string, int> OpenedByButtonCount;
};

class UnlockRandomElementButton : public ButtonBase {
public:
    // The unlock type: "random_ads" for a video price, else "random_currency".
    engine::Event<std::string> OnClicked;
    engine::Event<> OnSpendSettingsRefresh;

    float Order() const override { return 1; }
    void Create() override;
    void Click() override;

    // Price text and switch for the section's count of locked skins.
    void Refresh(int lockedButtonsCount);
    bool CanNotify() const;
    // The price of the section's next random unlock.
    double SpendValue() const;
    int OpenedCount() const;
    // Whether the last Refresh had a locked skin to give.
    bool HasLockedSkins() const { return _lockedButtonsCount > 0; }

    std::string SectionKey;
    // Set by the section: whether a paid unlock would grant a skin now. Without it nothing is paid.
    std::function<bool()> CanGrant;

    // Authored data.
    engine::Ref<TextUniversal> _unlockRandomText;
    engine::Ref<SwitchableUiElementBase> _switchable;
    std::shared_ptr<SpendSettingsBase> _spendSettings;
    bool _shouldNotify = false;

private:
    static const engine::TypeRegistration reflection;
    int _lockedButtonsCount = 0;
    bool _paying = false;
};

// Coins for a rewarded video; at most _availableCollectsCount times per show (-1: unlimited).
class ButtonGetAdMoney : public ButtonBase {
public:
    void Show() override;
    void Click() override;
    void Refresh();
    int LeftCollectsCount() const { return _leftCollectsCount; }

    // Authored data.
    std::shared_ptr<MainCurrencyRewardSO> _adReward;
    engine::Ref<TextUniversal> _adMoneyText;
    std::string _adPlacement = "get_money";
    engine::Ref<SwitchableUiElementBase> _switchable;
    int _availableCollectsCount = -1;
    int _moneyAmountNumbers = 3;

private:
    static const engine::TypeRegistration reflection;
    int _leftCollectsCount = 0;
};

} // namespace qv
