/*
 * Builds the cards from the configuration, keeps their state in step with the saved levels and the
 * balance, and pays the income for time away. Initialize must run first: it loads the
 * configuration, carries old saves over, makes the cards and then listens to the balance. A click
 * comes back through OnTryBuyCard, which leads to CardAddLevel directly or after a video, and that
 * ends in UpdateCards. The income takes its own path: CheckIdlePopup works out an amount and keeps
 * it in _currentIncome until CollectMoneys pays it.
 */
#include "economy/idle/IdleController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "audio/SfxAudioSystem.h"
#include "core/content/ConfigLookup.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/idle/IdleControllerPlayerData.h"
#include "economy/idle/IdlePopUp.h"
#include "platform/engine/basics/Log.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "services/CommonDateManager.h"
#include "services/ads/AdvertisementManager.h"
#include "services/haptics/TapticManager.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {

// Spans between two local times of the day clock, measured on UTC: a daylight-saving or zone
// change in between neither adds nor drops an hour.
engine::TimeSpan LocalSpan(engine::DateTime from, engine::DateTime to) {
    // If clocks jump from 02:00 to 03:00, the span from 01:30 to 03:30 is one hour, not two.
    return to.ToUniversalTime() - from.ToUniversalTime();
}

} // namespace

IdleController::~IdleController() {
    *_alive = false;
    // Initialize returns early without a configuration, so the flag tells whether there is a
    // subscription to remove. HasInstance keeps this from asking for a money handler that is no
    // longer there.
    if (_balanceSubscribed && MainMoneyHandler::HasInstance())
        MainMoneyHandler::Instance()->UpdateBalance.Unsubscribe(this, &IdleController::OnBalanceChanged);
}

void IdleController::Initialize() {
    _gameData = ConfigLookup::Get<IdleConfig>();
    _dateManager = CommonDateManager::Instance();
    Singleton<IdleController>::Initialize();
    QuorvalenSave* save = QuorvalenSave::Instance();
    if (!_gameData) {
        // A pack without idle cards still plays: no card, nothing to buy, no income.
        // Without a game scene serving configurations (a level built on its own) this is expected.
        if (ConfigLookup::HasProvider())
            engine::Log::Error("IdleController: no IdleConfig among the game's configurations; there are no idle cards");
        // _gameData stays null and no card is made, which is why the other methods test it before
        // use.
        return;
    }
    // Gives each configured type a saved level of 0 if it has none, before migration writes the
    // old levels over it.
    for (const auto& config : _gameData->idleCardConfigs) IdleControllerPlayerData::Levels.GetValueSave(config.idleType, 0);
    if (save->IsMigrationLaunch()) Migrate();
    InitCards();
    // Cards are built and filled before the balance is listened to, so a balance change finds them
    // complete.
    UpdateCards();
    MainMoneyHandler::Instance()->UpdateBalance.Subscribe(this, &IdleController::OnBalanceChanged);
    _balanceSubscribed = true;
}

void IdleController::Migrate() {
    const std::string file = IdleControllerPlayerData::LegacyFile;
    if (engine::LegacyStore::KeyExists(IdleControllerPlayerData::LegacyIncomeTimeKey, file)) {
        const engine::LegacyDateTime stored =
            engine::LegacyStore::LoadDateTime(IdleControllerPlayerData::LegacyIncomeTimeKey, {}, file);
        const engine::DateTime time(stored.ticks, stored.kind == engine::LegacyDateTime::Kind::Utc ? engine::DateTimeKind::Utc
                                                                                                   : engine::DateTimeKind::Local);
        // The day clock is local time; a UTC record is the same moment seen locally.
        IdleControllerPlayerData::LastReceivePassiveIncomeTime = time.Kind() == engine::DateTimeKind::Utc ? time.ToLocalTime() : time;
    } else {
        // With no stored time the income clock starts now, so no income is owed for the time
        // before the migration.
        IdleControllerPlayerData::LastReceivePassiveIncomeTime = _dateManager->Now();
    }
    // A level the earlier version did not store stays as it is (0 on a fresh install).
    for (const auto& config : _gameData->idleCardConfigs) {
        // The existence test matters: loading a missing key would give the default 0 and overwrite
        // the level already saved.
        const std::string key = IdleControllerPlayerData::LegacyLevelKeyPrefix + config.idleType;
        if (engine::LegacyStore::KeyExists(key, file))
            IdleControllerPlayerData::Levels[config.idleType] = engine::LegacyStore::LoadInt(key, 0, file);
    }
}

void IdleController::InitCards() {
    const auto& configs = _gameData->idleCardConfigs;
    // One slot per configuration, filled by position index, so the cards end up in position order
    // whatever the order of the list.
    std::vector<std::unique_ptr<IdleCard>> slots(configs.size());
    std::set<std::string> types;
    for (const auto& config : configs) {
        const int index = config.positionIndex;
        const std::string where = "IdleConfig \"" + _gameData->GetName() + "\": the card \"" + config.idleType + "\"";
        // With three configurations the valid indices are 0 to 2; a higher one is left out even if
        // a slot stays empty.
        if (index < 0 || index >= static_cast<int>(slots.size())) {
            engine::Log::Error(where + " has the position index " + std::to_string(index) + ", outside 0.." +
                               std::to_string(static_cast<int>(slots.size()) - 1) + "; it is left out");
            continue;
        }
        if (slots[static_cast<std::size_t>(index)]) {
            engine::Log::Error(where + " takes the position index " + std::to_string(index) + " of another card; it is left out");
            continue;
        }
        // The type is recorded after both index checks, so a card left out for its index does not
        // claim its type.
        if (!types.insert(config.idleType).second) {
            engine::Log::Error(where + " is listed twice; the second is left out");
            continue;
        }
        auto card = std::make_unique<IdleCard>();
        IdleCardStaticData& data = card->staticData;
        data.type = config.idleType;
        data.icon = config.cardIcon;
        data.disabledIcon = config.disabledCardIcon;
        data.headerText = config.name;
        data.levelText = _gameData->LevelFormatText;
        data.index = index;
        data.effectUpgradeUi = config.effectUpgradeUi;
        data.effectUpgradeIngame = config.effectUpgradeIngame;
        slots[static_cast<std::size_t>(index)] = std::move(card);
    }
    // This destroys the earlier cards, so pointers handed out by Cards or CardForType do not
    // outlive a rebuild.
    _idleCards.clear();
    for (auto& slot : slots)
        if (slot) {
            // Empty slots are skipped, so a card's place in _idleCards can be lower than its
            // staticData.index.
            slot->TryBuyCardEvent.Subscribe(this, &IdleController::OnTryBuyCard);
            _idleCards.push_back(std::move(slot));
        }
}

std::vector<IdleCard*> IdleController::Cards() const {
    std::vector<IdleCard*> cards;
    cards.reserve(_idleCards.size());
    for (const auto& card : _idleCards) cards.push_back(card.get());
    return cards;
}

IdleCard* IdleController::CardForType(const std::string& type) const {
    for (const auto& card : _idleCards)
        if (card->staticData.type == type) return card.get();
    return nullptr;
}

int IdleController::GetIdleLevel(const std::string& type) {
    const IdleCardConfig* config = nullptr;
    return GetIdleLevel(type, config);
}

int IdleController::GetIdleLevel(const std::string& type, const IdleCardConfig*& config) {
    // The caller's pointer is set in both cases: null means no configuration or an unknown type.
    config = _gameData ? _gameData->GetIdleConfig(type) : nullptr;
    int& saved = IdleControllerPlayerData::Levels.GetValueSave(type, 0);
    // Without a configuration there is no top to hold the level to, so just negative values are
    // cut to 0.
    if (!config) return std::max(saved, 0);
    // A level saved past the top (old data) reads as the top, so the card shows MAX.
    const int top = std::max(config->maxLevel - 1, 0);
    // The saved number itself is left as it is. The top is held at 0 or more because clamp needs
    // its lower bound not to exceed the upper one, and a maxLevel of 0 would give -1.
    return std::clamp(saved, 0, top);
}

IdleLevelInfo IdleController::GetIdleInfo(const std::string& type) {
    const IdleCardConfig* config = nullptr;
    const int level = GetIdleLevel(type, config);
    return config ? IdleConfig::GetIdleLevelInfo(level, *config) : IdleLevelInfo{};
}

bool IdleController::IsEnoughMoneyToUnlock(const IdleCardConfig& config, int level) const {
    // The level here is the one to be reached, so level 1 costs startPrice. The sum is done in
    // double, where a large step times a high level does not overflow an int.
    const double price = static_cast<double>(config.startPrice) + static_cast<double>(config.priceChangeValue) * (level - 1);
    return MainMoneyHandler::Instance()->Balance() >= price;
}

void IdleController::UpdateCards() {
    _canSpendMoneyToAnyCard = false;
    for (const auto& card : _idleCards) {
        const IdleCardConfig* config = nullptr;
        const int level = GetIdleLevel(card->staticData.type, config);
        // A card whose type has no configuration keeps the data of its last refresh.
        if (!config) continue;
        if (config->IsMaxLevel(level)) {
            card->dynamicData.Set(IdleCardStates::LockedMax, level, 0);
            continue;
        }
        // The price of the next level: with a start of 100 and a step of 50, saved level 2 costs
        // 200, the same as Price(3). The test below therefore passes level + 1.
        const int price = config->startPrice + level * config->priceChangeValue;
        const bool affordable = IsEnoughMoneyToUnlock(*config, level + 1);
        if (affordable) _canSpendMoneyToAnyCard = true;
        card->dynamicData.Set(affordable ? IdleCardStates::Unlocked : IdleCardStates::Locked, level, price);
    }
    // Must follow the loop, which overwrites any earlier ADS state and decides which cards are
    // Locked. Listeners are told last, so they see the final states.
    ChooseAdCard();
    UpdateCardsEvent.Invoke(Cards());
}

void IdleController::ChooseAdCard() {
    if (!_gameData) return;
    // _lastOpenByAdsDate starts at the minimum date, so the first free card does not wait for the
    // interval.
    const double seconds = LocalSpan(_lastOpenByAdsDate, _dateManager->Now()).TotalSeconds();
    // The wait must be exceeded: at the default of 30, exactly 30 seconds is still too early.
    if (!(seconds > _gameData->TimeBetweenFreeCards)) return;
    AdvertisementImplemantationBase* ads =
        AdvertisementManager::HasInstance() ? AdvertisementManager::Instance()->CurrentAdvertisement() : nullptr;
    if (!ads || !ads->IsVideoReady()) return;
    IdleCard* chosen = nullptr;
    for (const auto& card : _idleCards) {
        // Cards that can be bought or are at the top are passed over, so a free card is one the
        // balance can't pay for.
        if (card->dynamicData.state != IdleCardStates::Locked) continue;
        if (!chosen) chosen = card.get();
        // The first Locked card is the fallback; the card upgraded last wins if it is Locked too.
        // The comparison uses the position index, not the place in the vector.
        if (card->staticData.index == _lastUpgradedCardIndex) {
            chosen = card.get();
            break;
        }
    }
    // Level and price stay as set, and the next refresh returns the card to its normal state
    // before choosing again.
    if (chosen) chosen->dynamicData.state = IdleCardStates::ADS;
}

// The data passed is not needed, since the refresh reads the current balance itself.
void IdleController::OnBalanceChanged(CurrencyUpdateData) { UpdateCards(); }

void IdleController::OnTryBuyCard(IdleCard* card) {
    if (!card) return;
    switch (card->dynamicData.state) {
    case IdleCardStates::ADS: {
        std::weak_ptr<bool> alive = _alive;
        // The type is copied because the card pointer may no longer be valid when the video ends.
        const std::string type = card->staticData.type;
        AdvertisementManager::Instance()->ShowVideo(
            [this, alive, type](bool success) {
                // The weak pointer expires with the controller, so it must be tested before any
                // member is touched. A video that did not succeed changes nothing and leaves the
                // waiting time as it was.
                if (!success || alive.expired()) return;
                // The card may have been rebuilt while the video played: find it again by type.
                IdleCard* current = CardForType(type);
                if (!current) return;
                // Set before the level is added: CardAddLevel refreshes the cards, and with the
                // old date that refresh could offer another free card at once.
                _lastOpenByAdsDate = _dateManager->Now();
                CardAddLevel(current);
            },
            CardUpgradePlacement);
        break;
    }
    case IdleCardStates::Unlocked: {
        const IdleCardConfig* config = nullptr;
        const int level = GetIdleLevel(card->staticData.type, config);
        if (!config) return;
        // Read before the level rises. With a start of 100 and a step of 50, a card at level 1
        // costs 150; worked out afterwards it would be 200.
        const int price = config->startPrice + level * config->priceChangeValue;
        // The level rises before the price is taken: the level-up sees the old balance.
        CardAddLevel(card);
        BuyCard(price);
        break;
    }
    default:
        if (_gameData) {
            TapticManager::Instance()->Impact(_gameData->failLevelUpImpact);
            if (_gameData->failLevelUpCardSound) SfxAudioSystem::Instance()->Play(_gameData->failLevelUpCardSound);
        }
        break;
    }
}

void IdleController::CardAddLevel(IdleCard* card) {
    if (!card || !_gameData) return;
    const IdleCardConfig* config = nullptr;
    const int before = GetIdleLevel(card->staticData.type, config);
    if (!config || config->IsMaxLevel(before)) {
        // The top is never passed: a refresh shows the card as MAX.
        UpdateCards();
        return;
    }
    if (_gameData->levelUpCardSound) SfxAudioSystem::Instance()->Play(_gameData->levelUpCardSound);
    TapticManager::Instance()->Impact(_gameData->levelUpImpact);
    // The count goes on from the clamped level, so a negative saved level becomes 1 here.
    IdleControllerPlayerData::Levels[card->staticData.type] = before + 1;
    // The first Moneys level starts the income clock; otherwise the first payment would cover time
    // before the card was owned.
    if (card->staticData.type == IdleTypes::IdleMoneys && GetIdleLevel(card->staticData.type) == 1)
        IdleControllerPlayerData::LastReceivePassiveIncomeTime = _dateManager->Now();
    // Set before the refresh below, because ChooseAdCard prefers this card.
    _lastUpgradedCardIndex = card->staticData.index;
    // Listeners can read the new saved level, but the card's dynamicData still holds the old one
    // until the refresh that follows.
    OnCardAddLevel.Invoke(card);
    UpdateCards();
}

void IdleController::BuyCard(int price) { MainMoneyHandler::Instance()->RemoveResource(price); }

int IdleController::CalculatePassiveIncome(int moneyIdleLevel) const {
    if (moneyIdleLevel <= 0 || !_gameData) return 0;
    const IdleCardConfig* config = _gameData->GetIdleConfig(IdleTypes::IdleMoneys);
    if (!config) return 0;
    // The fraction is dropped before the hours multiply it: 17.5 an hour pays 34 for two hours,
    // not 35.
    const int amount = static_cast<int>(std::trunc(config->Modificator(moneyIdleLevel)));
    const engine::TimeSpan span = LocalSpan(IdleControllerPlayerData::LastReceivePassiveIncomeTime, _dateManager->Now());
    const double minutes = std::trunc(span.TotalMinutes());
    const double hours = std::trunc(span.TotalHours());
    // Minutes are already whole, so 2.9 counts as 2 and pays nothing, while 59.9 counts as 59 and
    // pays one amount; from 60 on the hours decide.
    if (minutes >= 3 && minutes <= 59) return amount;
    // At 20 an hour, 150 minutes pay 40 and 30 hours pay 480, the limit of 24 hours. A negative
    // span passes neither test and gives 0.
    if (hours >= 1) return amount * static_cast<int>(std::min<double>(hours, MaxIncomeHours));
    return 0;
}

void IdleController::CheckIdlePopup() {
    const int level = GetIdleLevel(IdleTypes::IdleMoneys);
    if (level <= 0) return;
    // Kept until it is collected, so the sum paid is the one the popup was given, however long it
    // stays open.
    _currentIncome = CalculatePassiveIncome(level);
    if (_currentIncome <= 0) return;
    IdlePopUp* popup = ScreensManager::Instance()->ShowPopup<IdlePopUp>();
    if (!popup) return;
    _idlePopUp = engine::Ref<IdlePopUp>(popup);
    popup->SetPopUp(_currentIncome);
    AttachPopup(popup);
}

void IdleController::AttachPopup(IdlePopUp* popup) {
    // Once per popup object: a second showing must not handle each click twice.
    if (_attachedPopup.Get() == popup) return;
    // A different popup object has taken over, so the handlers leave the old one if it still
    // exists.
    if (IdlePopUp* old = _attachedPopup.Get()) {
        old->CollectEvent.Unsubscribe(this, &IdleController::OnPopupCollect);
        old->CollectIncreaseEvent.Unsubscribe(this, &IdleController::OnPopupCollectIncrease);
    }
    popup->CollectEvent.Subscribe(this, &IdleController::OnPopupCollect);
    popup->CollectIncreaseEvent.Subscribe(this, &IdleController::OnPopupCollectIncrease);
    _attachedPopup = engine::Ref<IdlePopUp>(popup);
}

void IdleController::OnPopupCollect() { CollectMoneys(1); }

void IdleController::OnPopupCollectIncrease() {
    if (_awaitingPopupVideo) return;
    // Set before the video is asked for, so a callback that runs during the call can still clear
    // it.
    _awaitingPopupVideo = true;
    std::weak_ptr<bool> alive = _alive;
    AdvertisementManager::Instance()->ShowVideo(
        [this, alive](bool success) {
            if (alive.expired()) return;
            // Cleared on failure as well, so the player can ask for the video again.
            _awaitingPopupVideo = false;
            // The income is read when the video ends: if it was collected plainly in the meantime,
            // it is 0 and nothing more is paid.
            if (success) CollectMoneys(IncreasedCollectMultiplier);
        },
        PopupCollectPlacement);
}

void IdleController::CollectMoneys(int multiplier) {
    // The next income counts from the moment of collecting, not from when the popup opened.
    IdleControllerPlayerData::LastReceivePassiveIncomeTime = _dateManager->Now();
    CollectIdleMoney(multiplier * _currentIncome);
    // A repeated collect then comes to 0, which CollectIdleMoney does not pay: 40 tripled pays 120
    // once.
    _currentIncome = 0;
}

void IdleController::CollectIdleMoney(int money) {
    // The popup closes even when there is nothing to pay.
    HideIdlePopup();
    if (money > 0) MainMoneyHandler::Instance()->AddResource(money);
}

void IdleController::HideIdlePopup() {
    if (IdlePopUp* popup = _idlePopUp.Get()) ScreensManager::Instance()->HidePopup(popup);
}

} // namespace qv
