#pragma once
// The idle upgrade cards: one saved level per card type, bought with main currency at a price
// rising with the level, at most one card at a time free for a rewarded video, and the
// "Moneys" card's hourly income collected through IdlePopUp (once, or three times over for a
// video). Made from the IdleConfig on first use; every level gained is announced on
// OnCardAddLevel (the level in play plays an upgrade pose on its crowd) and every refresh of the
// cards on UpdateCardsEvent.

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "economy/currencies/CurrencyUpdateData.h"
#include "economy/idle/IdleCard.h"
#include "economy/idle/IdleConfig.h"
#include "platform/engine/basics/DateTime.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class CommonDateManager;
class IdlePopUp;

class IdleController : public Singleton<IdleController> {
public:
    static constexpr const char* CardUpgradePlacement = "idle_card_upgrade";
    static constexpr const char* PopupCollectPlacement = "idle_popup_collect";
    // Income is paid for at most this many hours away.
    static constexpr int MaxIncomeHours = 24;
    static constexpr int IncreasedCollectMultiplier = 3;

    ~IdleController() override;
    void Initialize() override;

    // Shows the income popup when the Moneys card has a level and there is income to collect.
    virtual void CheckIdlePopup();
    // One level more for the card: sound, haptic, the saved level, the income clock of a first
    // Moneys level, OnCardAddLevel, a refresh.
    virtual void CardAddLevel(IdleCard* card);
    // Hides the popup, then pays the money into the main currency.
    virtual void CollectIdleMoney(int money);
    virtual void HideIdlePopup();
    // Recomputes every card's state, level and price, chooses the ad card, raises UpdateCardsEvent.
    virtual void UpdateCards();

    engine::Event<IdleCard*> OnCardAddLevel;
    engine::Event<const std::vector<IdleCard*>&> UpdateCardsEvent;

    // The saved level, 0 up to the top (maxLevel - 1); a type not saved yet is stored as 0.
    int GetIdleLevel(const std::string& type);
    int GetIdleLevel(const std::string& type, const IdleCardConfig*& config);
    IdleLevelInfo GetIdleInfo(const std::string& type);
    // The income for the time since the last collect: one hour's amount for 3 to 59 minutes,
    // whole hours (up to 24) beyond; nothing under 3 minutes or for a clock set back.
    int CalculatePassiveIncome(int moneyIdleLevel) const;
    void BuyCard(int price);
    void CollectMoneys(int multiplier);
    bool IsEnoughMoneyToUnlock(const IdleCardConfig& config, int level) const;

    bool CanSpendMoneyToAnyCard() const { return _canSpendMoneyToAnyCard; }
    const std::shared_ptr<IdleConfig>& GameData() const { return _gameData; }
    std::vector<IdleCard*> Cards() const;
    // Null for a type no card has.
    IdleCard* CardForType(const std::string& type) const;
    int CurrentIncome() const { return _currentIncome; }
    IdlePopUp* Popup() const { return _idlePopUp.Get(); }

private:
    void InitCards();
    void OnTryBuyCard(IdleCard* card);
    void OnBalanceChanged(CurrencyUpdateData data);
    void ChooseAdCard();
    void Migrate();
    void AttachPopup(IdlePopUp* popup);
    void OnPopupCollect();
    void OnPopupCollectIncrease();

    std::shared_ptr<IdleConfig> _gameData;
    CommonDateManager* _dateManager = nullptr;
    std::vector<std::unique_ptr<IdleCard>> _idleCards;
    engine::Ref<IdlePopUp> _idlePopUp;
    // The popup the two collect handlers are attached to: attached once per popup object.
    engine::Ref<IdlePopUp> _attachedPopup;
    int _currentIncome = 0;
    int _lastUpgradedCardIndex = 0;
    engine::DateTime _lastOpenByAdsDate = engine::DateTime::MinValue();
    bool _canSpendMoneyToAnyCard = false;
    bool _balanceSubscribed = false;
    // Set while a video of the popup is asked for, so a second tap asks for no second video.
    bool _awaitingPopupVideo = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qv
