#pragma once
// The idle progression: any number of upgrade cards, each with a price curve and a value
// curve by level, paid through one or two payers, gated by conditions and by restrictions
// against other cards, with free levels for rewarded videos handed out by a rule, and a reset
// of every level that makes later prices dearer. Other features read a card's current value
// (GetProgressValue); the offline reward reads the passive-income card's.
//
// A purchase checks every payer before any pays; the video (which cannot be given back) is
// asked first; a currency already taken is given back when a later payer refuses.

#include <map>
#include <memory>
#include <vector>

#include "core/singletons/Singleton.h"
#include "economy/progression/IdleProgressionConfig.h"
#include "economy/progression/IdleProgressionManagerSaveData.h"
#include "economy/progression/IdleProgressionUiModel.h"
#include "platform/engine/basics/DateTime.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"

namespace qv {

class CommonDateManager;
class IConditionController;
class ISpendImplementation;

class IIdleProgressionManager {
public:
    virtual ~IIdleProgressionManager() = default;
    engine::Event<const std::vector<IdleProgressionUiModel*>&> OnRefreshEvent;
    virtual std::vector<IdleProgressionUiModel*> Models() const = 0;
    virtual void Refresh() = 0;
};

class IdleProgressionManager : public Singleton<IdleProgressionManager>, public IIdleProgressionManager {
public:
    static constexpr const char* CardUpgradePlacement = "idle_card_upgrade";

    ~IdleProgressionManager() override;
    void Initialize() override;
    // Whether the game's configurations hold an IdleProgressionConfig (read without making the manager).
    static bool HasConfig();

    engine::Event<IdleProgressionType, float> OnUpgradeEvent;
    engine::Event<IdleProgressionUiModel*> OnFailureUpgradeEvent;

    std::vector<IdleProgressionUiModel*> Models() const override;
    void Refresh() override;
    // At most two refreshes a frame: one at once, one at the frame's end.
    void RequestRefresh();
    void SetIdleInfo(const std::shared_ptr<IdleProgressionConfigInfoBase>& info, bool withRefresh);

    // The value at the type's effective level; 0 (logged) for a type no card has.
    float GetProgressValue(IdleProgressionType type) const;
    const IdleProgressionConfigInfoBase* ConfigInfo(IdleProgressionType type) const;
    IdleProgressionUiModel* GetModelInfo(IdleProgressionType type) const;
    void ResetLevels();
    void ResetLevelToZero(IdleProgressionType type);
    void IncreaseLevel(IdleProgressionType type);
    bool CanBuy(const IdleProgressionConfigInfoBase& info, double price, bool& shouldIgnoreAd) const;
    bool IsEnoughMoneyToUnlock(const std::string& currencyType, double price) const;

    bool CanSpendMoneyToAnyCard() const { return _canSpendMoneyToAnyCard; }
    bool CanUpgradeAnyCard() const { return _canUpgradeAnyCard; }
    int RefreshCount() const { return _refreshCount; }
    const std::shared_ptr<IdleProgressionConfig>& Config() const { return _config; }

private:
    struct Card {
        std::shared_ptr<IdleProgressionConfigInfoBase> info;
        std::unique_ptr<IdleProgressionUiModel> model;
    };

    void LoadData();
    void SubscribeAds();
    ProgressionSaveInfo& SaveInfo(IdleProgressionType type);
    // A restriction naming a type that has no saved entry reads level 0.
    int RealLevelOf(IdleProgressionType type) const;
    std::unique_ptr<IdleProgressionUiModel> MakeModel(const IdleProgressionConfigInfoBase& info, int index);
    void OnTryBuy(IdleProgressionUiModel* model);
    void Pay(IdleProgressionUiModel* model);
    void PaidLevelSuccess(IdleProgressionType type);
    void SuccessSteps(IdleProgressionType type);
    void AdDistribution();
    std::string PriceTextOf(const IdleProgressionUiModel& model) const;
    void SubscribeCard(const IdleProgressionConfigInfoBase& info);
    void UnsubscribeCard(const IdleProgressionConfigInfoBase& info);
    Card* FindCard(IdleProgressionType type);
    const Card* FindCard(IdleProgressionType type) const;

    std::shared_ptr<IdleProgressionConfig> _config;
    std::vector<Card> _cards;
    bool _canRefresh = true;
    engine::RoutineHandle _refreshDelay;
    CommonDateManager* _dateManager = nullptr;
    int _lastUpgradedCardIndex = 0;
    std::map<IdleProgressionType, int> _levelUpByCurrencyInTheRowInfos;
    engine::DateTime _lastOpenByAdsDate = engine::DateTime::MinValue();
    bool _canSpendMoneyToAnyCard = false;
    bool _canUpgradeAnyCard = false;
    bool _initialized = false;
    bool _adsSubscribed = false;
    int _refreshCount = 0;
    // Subscriptions of each card's payers and condition controllers, by card type.
    struct Subscription {
        engine::Event<>* event = nullptr;
        engine::SubscriptionToken token = 0;
    };
    std::map<IdleProgressionType, std::vector<Subscription>> _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qv
