/*
 * Keeps one card per progression type, each pairing a configuration with the model shown for it,
 * and recomputes all models in Refresh from the saved levels. Signals from payers, conditions and
 * loaded videos pass through RequestRefresh, which limits how often that happens. A click comes
 * back through the model's TryBuyEvent to OnTryBuy, which pays or shows a video, and both ways end
 * in SuccessSteps and IncreaseLevel. Levels and the price multiplier live in
 * IdleProgressionManagerSaveData, so the cards can be rebuilt without losing progress. Callbacks
 * that may outlast the manager hold a weak pointer to _alive and do nothing once it has expired.
 */
#include "economy/progression/IdleProgressionManager.h"

#include <algorithm>
#include <cmath>

#include "audio/SfxAudioSystem.h"
#include "core/content/ConfigLookup.h"
#include "core/singletons/DelayManager.h"
#include "core/state/IConditionController.h"
#include "core/text/StringUtils.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/prices/SpendSettingsBase.h"
#include "gameplay/conditions/CommonConditionBase.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/engine/basics/Log.h"
#include "services/CommonDateManager.h"
#include "services/ads/AdvertisementManager.h"
#include "services/haptics/TapticManager.h"
#include "ui/TextFormatValue.h"

namespace qv {

namespace {

// A price closer to zero than this gets the configuration's zero-price text.
constexpr float ZeroPriceTolerance = 1e-5f;

// Rounds up, so 12.1 reads "13". Infinity and NaN have no integer form and the cast would be
// undefined for them, so they go to the big-number text instead.
std::string CeilText(double value) {
    if (!std::isfinite(value)) return StringUtils::BigNumberToString(value, 3);
    return std::to_string(static_cast<long long>(std::ceil(value)));
}

std::string Floor2Text(double value) {
    if (!std::isfinite(value)) return StringUtils::BigNumberToString(value, 3);
    const double floored = std::floor(value * 100) / 100;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", floored);
    std::string text = buffer;
    // "2.50" reads "2.5", "3.00" reads "3".
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The loop above stops at the point, so "10.00" becomes "10." and then "10", keeping the zero
    // that belongs to the whole part.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// A payer counts as refundable when it is a currency handler. A price without a payer casts to
// null and is not refundable, nor is a group, whose payer is no ICurrencyHandler.
bool IsRefundable(SpendSettingsBase& settings) { return dynamic_cast<ICurrencyHandler*>(settings.Implementation()) != nullptr; }

} // namespace

IdleProgressionManager::~IdleProgressionManager() {
    *_alive = false;
    // The pending end-of-frame refresh captures this manager, so it is stopped along with it.
    if (!_refreshDelay.IsEmpty()) _refreshDelay.Stop();
}

bool IdleProgressionManager::HasConfig() {
    // Without an instance the lookup is asked directly, so the question does not start the
    // manager.
    if (HasInstance()) return Instance()->_config != nullptr;
    return ConfigLookup::Get<IdleProgressionConfig>() != nullptr;
}

void IdleProgressionManager::Initialize() {
    _config = ConfigLookup::Get<IdleProgressionConfig>();
    _dateManager = CommonDateManager::Instance();
    if (!_config) {
        const std::string message = "IdleProgressionManager: no IdleProgressionConfig among the game's configurations; no progression cards";
        // With a provider present the missing configuration is a content error; without one it is
        // just a warning. Either way the manager comes up with no cards, and Refresh returns at
        // once.
        if (ConfigLookup::HasProvider()) engine::Log::Error(message);
        else engine::Log::Warning(message);
        Singleton<IdleProgressionManager>::Initialize();
        return;
    }
    for (const auto& entry : _config->Configs) {
        if (!entry) {
            engine::Log::Error("IdleProgressionConfig \"" + _config->GetName() + "\": an empty card entry is left out");
            continue;
        }
        // No refresh and no subscriptions yet, as _initialized is still false; the loop at the end
        // subscribes the cards once. If two entries share a type, the later one replaces the
        // earlier in its place.
        SetIdleInfo(entry, false);
    }
    Singleton<IdleProgressionManager>::Initialize();
    // Needs the finished card list, since it makes a save record for every card's type.
    LoadData();
    SubscribeAds();
    _initialized = true;
    for (const Card& card : _cards) SubscribeCard(*card.info);
    Refresh();
}

void IdleProgressionManager::SubscribeAds() {
    // The advertising manager is never started from here; a refresh after it started subscribes.
    if (_adsSubscribed || !AdvertisementManager::HasInstance()) return;
    AdvertisementImplemantationBase* ads = AdvertisementManager::Instance()->CurrentAdvertisement();
    if (!ads) return;
    // Set once there is an advertisement to listen to; until then each Refresh tries again.
    _adsSubscribed = true;
    std::weak_ptr<bool> alive = _alive;
    ads->OnRewardLoaded.Subscribe([this, alive] {
        if (!alive.expired()) RequestRefresh();
    });
}

void IdleProgressionManager::LoadData() {
    auto& saved = IdleProgressionManagerSaveData::ProgressionInfos;
    if (saved && !saved->empty()) {
        // Adds records just for types the save does not know yet. Existing levels are kept, and so
        // are records whose card is no longer configured.
        for (const Card& card : _cards) saved->try_emplace(card.info->Type, ProgressionSaveInfo{});
        return;
    }
    std::map<IdleProgressionType, ProgressionSaveInfo> fresh;
    for (const Card& card : _cards) fresh[card.info->Type] = ProgressionSaveInfo{};
    saved = std::move(fresh);
}

ProgressionSaveInfo& IdleProgressionManager::SaveInfo(IdleProgressionType type) {
    auto& saved = IdleProgressionManagerSaveData::ProgressionInfos;
    if (!saved) saved.emplace();
    // Creates a zero record on first use, so callers can write through the returned reference
    // without checking.
    return saved->try_emplace(type, ProgressionSaveInfo{}).first->second;
}

int IdleProgressionManager::RealLevelOf(IdleProgressionType type) const {
    const auto& saved = IdleProgressionManagerSaveData::ProgressionInfos;
    // Reading does not create a record: a type that was never saved has level 0.
    if (!saved) return 0;
    const auto found = saved->find(type);
    return found == saved->end() ? 0 : found->second.RealLevel;
}

IdleProgressionManager::Card* IdleProgressionManager::FindCard(IdleProgressionType type) {
    for (Card& card : _cards)
        if (card.info->Type == type) return &card;
    return nullptr;
}

const IdleProgressionManager::Card* IdleProgressionManager::FindCard(IdleProgressionType type) const {
    for (const Card& card : _cards)
        if (card.info->Type == type) return &card;
    return nullptr;
}

std::unique_ptr<IdleProgressionUiModel> IdleProgressionManager::MakeModel(const IdleProgressionConfigInfoBase& info, int index) {
    // Copies what does not depend on the level. Price, value, texts and state stay at their
    // defaults until the next Refresh fills them in.
    auto model = std::make_unique<IdleProgressionUiModel>();
    model->Type = info.Type;
    model->Header = info.Name;
    model->Icon = info.ActiveSprite;
    model->DisabledIcon = info.DisabledSprite;
    model->BackgroundIcon = info.BackgroundSprite;
    model->DisabledBackgroundIcon = info.DisabledBackgroundSprite;
    model->SpendSettings = info.SpendSettings;
    model->SpendSettingsWithoutAdSpending = info.SpendSettingsWithoutAdSpending;
    model->ShouldSimplifyPrice = info.ShouldSimplifyPrice;
    model->ShouldSimplifyValue = info.ShouldSimplifyValue;
    model->UiTemplate = info.UiTemplate;
    model->CanUseAdOnNotEnoughCurrency = info.CanUseAdOnNotEnoughCurrency;
    model->UpgradeEffect = info.EffectUpgradeUi;
    model->IsLockedByAd = info.IsLockedByAd;
    model->Index = index;
    std::weak_ptr<bool> alive = _alive;
    model->TryBuyEvent.Subscribe([this, alive](IdleProgressionUiModel* clicked) {
        if (!alive.expired()) OnTryBuy(clicked);
    });
    return model;
}

// Adds a card or replaces the one of the same type. A replacement keeps its index, its saved level
// and its count of paid upgrades but gets a new model, so model pointers handed out earlier for
// that type are dead and its TryBuyEvent subscribers are lost.
void IdleProgressionManager::SetIdleInfo(const std::shared_ptr<IdleProgressionConfigInfoBase>& info, bool withRefresh) {
    if (!info) return;
    Card* existing = FindCard(info->Type);
    if (!existing) {
        const int index = static_cast<int>(_cards.size());
        _cards.push_back(Card{info, MakeModel(*info, index)});
        // Starting at the full count makes the card eligible for a video from the start. With 3
        // paid upgrades required it begins at 3; a video sets it to 0, and three payments bring it
        // back.
        _levelUpByCurrencyInTheRowInfos[info->Type] = _config ? _config->LevelCountBetweenFreeCards : 0;
        if (_initialized) SubscribeCard(*info);
    } else {
        const int index = static_cast<int>(existing - _cards.data());
        // The replaced card's payers and conditions no longer refresh the manager; the new card's do.
        if (_initialized) UnsubscribeCard(*existing->info);
        existing->info = info;
        existing->model = MakeModel(*info, index);
        if (_initialized) SubscribeCard(*info);
    }
    if (withRefresh) Refresh();
}

void IdleProgressionManager::SubscribeCard(const IdleProgressionConfigInfoBase& info) {
    auto& list = _subscriptions[info.Type];
    std::weak_ptr<bool> alive = _alive;
    auto add = [&](engine::Event<>& event) {
        // The event's address is kept with its token for unsubscribing, so the payer or controller
        // that owns the event must outlive this entry.
        list.push_back(Subscription{&event, event.Subscribe([this, alive] {
                                        if (!alive.expired()) RequestRefresh();
                                    })});
    };
    for (const auto& payer : {info.SpendSettings, info.SpendSettingsWithoutAdSpending})
        if (payer)
            if (ISpendImplementation* implementation = payer->Implementation()) add(implementation->OnSpendImplRefresh);
    for (const auto& condition : info.Conditions)
        if (condition)
            if (IConditionController* controller = condition->ConditionController()) add(controller->OnConditionRefreshEvent());
}

void IdleProgressionManager::UnsubscribeCard(const IdleProgressionConfigInfoBase& info) {
    // Subscriptions are filed by type, not by card, so the old card has to be removed before its
    // replacement subscribes under the same type.
    const auto found = _subscriptions.find(info.Type);
    if (found == _subscriptions.end()) return;
    for (const Subscription& subscription : found->second) subscription.event->Unsubscribe(subscription.token);
    _subscriptions.erase(found);
}

std::vector<IdleProgressionUiModel*> IdleProgressionManager::Models() const {
    std::vector<IdleProgressionUiModel*> models;
    models.reserve(_cards.size());
    // The pointers stay owned by the cards and hold until that card is replaced or the manager
    // goes.
    for (const Card& card : _cards) models.push_back(card.model.get());
    return models;
}

const IdleProgressionConfigInfoBase* IdleProgressionManager::ConfigInfo(IdleProgressionType type) const {
    const Card* card = FindCard(type);
    return card ? card->info.get() : nullptr;
}

IdleProgressionUiModel* IdleProgressionManager::GetModelInfo(IdleProgressionType type) const {
    const Card* card = FindCard(type);
    return card ? card->model.get() : nullptr;
}

float IdleProgressionManager::GetProgressValue(IdleProgressionType type) const {
    const Card* card = FindCard(type);
    if (!card) {
        engine::Log::Error(std::string("IdleProgressionManager: no card of type ") + IdleProgressionTypeName(type));
        return 0;
    }
    const auto& saved = IdleProgressionManagerSaveData::ProgressionInfos;
    int level = 0;
    if (saved)
        if (const auto found = saved->find(type); found != saved->end()) level = found->second.Level();
    return card->info->Value(level);
}

// Answers for the main currency alone; any other name gives false whatever the balance.
bool IdleProgressionManager::IsEnoughMoneyToUnlock(const std::string& currencyType, double price) const {
    if (currencyType != "Main") return false;
    return MainMoneyHandler::Instance()->IsEnoughCurrency(price);
}

bool IdleProgressionManager::CanBuy(const IdleProgressionConfigInfoBase& info, double price, bool& shouldIgnoreAd) const {
    // The two payers treat absence differently: a missing second payer is no obstacle, while a
    // missing first one makes the card impossible to buy. shouldIgnoreAd starts as "the second
    // payer refuses", a lack that a video must not cover.
    const bool second = !info.SpendSettingsWithoutAdSpending || info.SpendSettingsWithoutAdSpending->CanSpendValue(price);
    shouldIgnoreAd = !second;
    const bool first = info.SpendSettings && info.SpendSettings->CanSpendValue(price);
    bool conditions = true;
    for (const auto& condition : info.Conditions)
        if (condition && !condition->IsSuccess()) {
            conditions = false;
            break;
        }
    if (!(second && first && conditions)) return false;
    const int ownLevel = RealLevelOf(info.Type);
    // Restrictions compare real levels, which resets leave alone. With LevelDiff 2 and MinLevel 3,
    // own level 5 against 3 is blocked (2 >= 2, 5 >= 3), while 2 against 0 is allowed because 2 is
    // below MinLevel.
    for (const IdleRestrictDiffInfo& restriction : info.RestrictInfos) {
        const int other = RealLevelOf(restriction.WithType);
        if (ownLevel - other >= restriction.LevelDiff && ownLevel >= restriction.MinLevel) {
            shouldIgnoreAd = true;
            return false;
        }
    }
    return true;
}

// Works in a fixed order: states first, then videos handed out to locked cards, then price texts,
// which depend on the final state, and the event last, so listeners see finished models.
void IdleProgressionManager::Refresh() {
    if (!_config) return;
    ++_refreshCount;
    _canSpendMoneyToAnyCard = _canUpgradeAnyCard = false;
    const float multiplier = IdleProgressionManagerSaveData::PriceMultiplier;
    for (Card& card : _cards) {
        const IdleProgressionConfigInfoBase& info = *card.info;
        IdleProgressionUiModel& model = *card.model;
        const ProgressionSaveInfo& saved = SaveInfo(info.Type);
        const int level = saved.Level();
        const float value = info.Value(level);
        IdleProgressionCardState state;
        double price = 0;
        if (info.IsMaxLevel(level)) {
            // The price stays 0 here, but the text follows the state and reads as the maximum, not
            // as free.
            state = IdleProgressionCardState::LockedMax;
        } else {
            price = info.Price(level, multiplier);
            bool shouldIgnoreAd = false;
            if (CanBuy(info, price, shouldIgnoreAd)) {
                state = IdleProgressionCardState::Unlocked;
                _canSpendMoneyToAnyCard = _canUpgradeAnyCard = true;
            } else {
                // The distinction matters to AdDistribution, which offers a video for Locked cards
                // and passes over the others.
                state = shouldIgnoreAd ? IdleProgressionCardState::LockedWithoutAdSpending : IdleProgressionCardState::Locked;
            }
        }
        model.Price = static_cast<float>(price);
        model.Value = value;
        model.ValueTextFormat = info.ValueTextFormat;
        // The simplified form takes precedence; rounding up or cutting to two decimals applies
        // when it is off.
        if (info.ShouldSimplifyValue) model.ValueTextValue = StringUtils::BigNumberToString(static_cast<double>(value), 3);
        else if (info.ShouldRoundToIntValue) model.ValueTextValue = CeilText(value);
        else model.ValueTextValue = Floor2Text(value);
        model.Level = level;
        model.LevelTextFormat = _config->LevelFormatText;
        // Levels count from 0 inside and from 1 on screen, so a new card reads 1.
        model.LevelTextValue = std::to_string((_config->ShowRealLevelNumber ? saved.RealLevel : level) + 1);
        model.State = state;
    }
    // Both times are taken in UTC, so a time zone difference does not count as waiting. With 30
    // seconds configured, exactly 30 is still closed and 30.5 is open; zero or less removes the
    // wait.
    const double sinceVideo = (_dateManager->Now().ToUniversalTime() - _lastOpenByAdsDate.ToUniversalTime()).TotalSeconds();
    const bool timeOpen = _config->TimeBetweenFreeCards <= 0 || sinceVideo > _config->TimeBetweenFreeCards;
    SubscribeAds();
    AdvertisementImplemantationBase* ads =
        AdvertisementManager::HasInstance() ? AdvertisementManager::Instance()->CurrentAdvertisement() : nullptr;
    if (timeOpen && ads && ads->IsVideoReady()) AdDistribution();
    for (Card& card : _cards) card.model->PriceText = PriceTextOf(*card.model);
    OnRefreshEvent.Invoke(Models());
}

std::string IdleProgressionManager::PriceTextOf(const IdleProgressionUiModel& model) const {
    const std::string price = model.ShouldSimplifyPrice ? StringUtils::BigNumberToString(static_cast<double>(model.Price), _config->PriceAmountNumbers)
                                                        : CeilText(model.Price);
    // The maximum text is shown as it stands, while the video and ordinary texts are formats that
    // receive the price. The zero check sits in the default branch so that it cannot override
    // those two states.
    switch (model.State) {
    case IdleProgressionCardState::LockedMax: return _config->MaxLevelText;
    case IdleProgressionCardState::ADS: return TextFormatValue::Format(_config->AdLevelText, {price});
    default:
        if (std::fabs(model.Price) < ZeroPriceTolerance) return _config->ZeroPriceFormat;
        return TextFormatValue::Format(_config->PriceFormat, {price});
    }
}

void IdleProgressionManager::AdDistribution() {
    // A video may stand in for a missing payment when the card is plainly Locked, allows it, and
    // has had enough paid upgrades since its last video.
    auto qualifies = [this](const IdleProgressionUiModel& model) {
        if (model.State != IdleProgressionCardState::Locked || !model.CanUseAdOnNotEnoughCurrency) return false;
        const auto found = _levelUpByCurrencyInTheRowInfos.find(model.Type);
        const int paid = found == _levelUpByCurrencyInTheRowInfos.end() ? 0 : found->second;
        return paid >= _config->LevelCountBetweenFreeCards;
    };
    switch (_config->AdDistributionType) {
    case IdleProgressionAdDistributionType::LastUpgraded:
        // An index outside the list means there is no last upgraded card to offer, and no other
        // card is tried.
        if (_lastUpgradedCardIndex >= 0 && _lastUpgradedCardIndex < static_cast<int>(_cards.size())) {
            IdleProgressionUiModel& model = *_cards[static_cast<std::size_t>(_lastUpgradedCardIndex)].model;
            if (qualifies(model)) {
                model.State = IdleProgressionCardState::ADS;
                // _canSpendMoneyToAnyCard is left as it was: a video makes an upgrade possible
                // without money.
                _canUpgradeAnyCard = true;
            }
        }
        break;
    case IdleProgressionAdDistributionType::AllAvailable:
        for (Card& card : _cards)
            if (qualifies(*card.model)) {
                card.model->State = IdleProgressionCardState::ADS;
                _canUpgradeAnyCard = true;
            }
        break;
    default: break;
    }
}

// Merges bursts of signals. The first one refreshes at once, later ones in the same frame are
// dropped, and one refresh at the end of the frame picks up what they changed, so five signals
// cost two refreshes. Direct calls to Refresh are not held back.
void IdleProgressionManager::RequestRefresh() {
    if (!_canRefresh) return;
    Refresh();
    _canRefresh = false;
    if (!_refreshDelay.IsEmpty()) _refreshDelay.Stop();
    std::weak_ptr<bool> alive = _alive;
    _refreshDelay = DelayManager::Instance()->ExecuteInEndOnFrame([this, alive] {
        if (alive.expired()) return;
        // The delay has run, so its handle is cleared and neither the destructor nor a later
        // request tries to stop it.
        _refreshDelay = {};
        _canRefresh = true;
        Refresh();
    });
}

void IdleProgressionManager::OnTryBuy(IdleProgressionUiModel* model) {
    if (!model) return;
    // Copied because the model may be replaced while a video plays; the answer then finds the card
    // by type.
    const IdleProgressionType type = model->Type;
    switch (model->State) {
    case IdleProgressionCardState::ADS: {
        std::weak_ptr<bool> alive = _alive;
        AdvertisementManager::Instance()->ShowVideo(
            [this, alive, type](bool success) {
                if (!success || alive.expired() || !FindCard(type)) return;
                // The time and the count are written before SuccessSteps, whose refresh uses both
                // to decide on the next video.
                _lastOpenByAdsDate = _dateManager->Now();
                _levelUpByCurrencyInTheRowInfos[type] = 0;
                SuccessSteps(type);
            },
            CardUpgradePlacement);
        break;
    }
    case IdleProgressionCardState::Unlocked: Pay(model); break;
    // Every state that cannot be bought ends here, the maximum level included: the card's failure
    // feedback plays and listeners are told, with no payment tried.
    default: {
        const IdleProgressionConfigInfoBase* info = ConfigInfo(type);
        if (info) {
            TapticManager::Instance()->Impact(info->FailUpdrageImpact);
            if (info->FailUpgradeAudio) SfxAudioSystem::Instance()->Play(info->FailUpgradeAudio);
        }
        OnFailureUpgradeEvent.Invoke(model);
        break;
    }
    }
}

void IdleProgressionManager::Pay(IdleProgressionUiModel* model) {
    // Charges the price the last Refresh put on the model, the one its text was made from.
    const double price = model->Price;
    std::vector<std::shared_ptr<SpendSettingsBase>> payers;
    for (const auto& payer : {model->SpendSettings, model->SpendSettingsWithoutAdSpending})
        if (payer) payers.push_back(payer);
    if (payers.empty()) return;
    // Every payer must be able to pay before any pays.
    for (const auto& payer : payers)
        if (!payer->CanSpendValue(price)) return;
    // A video cannot be given back: it is asked first; currencies after it, refunded on a refusal.
    std::stable_partition(payers.begin(), payers.end(), [](const auto& payer) { return !IsRefundable(*payer); });
    // The state of one purchase, shared by its callbacks because an answer may come long after Pay
    // has returned. The list paid holds the currencies already charged, which are owed a refund if
    // a later payer refuses.
    struct Run {
        std::vector<std::shared_ptr<SpendSettingsBase>> payers;
        std::vector<ICurrencyHandler*> paid;
        std::size_t next = 0;
        double price = 0;
        IdleProgressionType type = IdleProgressionType::None;
    };
    auto run = std::make_shared<Run>();
    run->payers = std::move(payers);
    run->price = price;
    run->type = model->Type;
    std::weak_ptr<bool> alive = _alive;
    auto step = std::make_shared<std::function<void()>>();
    // The step refers to itself weakly; a strong copy stored inside the function would be a cycle
    // and never be freed.
    std::weak_ptr<std::function<void()>> weakStep = step;
    *step = [this, alive, run, weakStep] {
        if (alive.expired()) return;
        // Reached after the last payer has agreed, so the level rises once per purchase, however
        // many payers there were.
        if (run->next == run->payers.size()) {
            if (FindCard(run->type)) PaidLevelSuccess(run->type);
            return;
        }
        // The position moves on before the payment, because a payer may answer inside the call and
        // start the next step from there.
        const std::shared_ptr<SpendSettingsBase> payer = run->payers[run->next++];
        auto again = weakStep.lock();
        payer->TrySpendValue(
            [this, alive, run, payer, again](bool success) {
                if (alive.expired()) return;
                if (!success) {
                    // Each payer was charged the full price, so each gets the full price back: if
                    // the first currency paid 50 and the second refuses, the first is given 50.
                    for (ICurrencyHandler* currency : run->paid) currency->AddResource(run->price);
                    run->paid.clear();
                    return;
                }
                // A video or group is not listed, as it has nothing this code could return.
                if (auto* currency = dynamic_cast<ICurrencyHandler*>(payer->Implementation())) run->paid.push_back(currency);
                if (again) (*again)();
            },
            run->price);
    };
    // The chain keeps itself alive through its callbacks' copy of `again`.
    (*step)();
}

void IdleProgressionManager::PaidLevelSuccess(IdleProgressionType type) {
    // Payments raise the count that opens the next video; the video path skips this method and
    // sets the count to 0 itself.
    _levelUpByCurrencyInTheRowInfos[type] += 1;
    SuccessSteps(type);
}

void IdleProgressionManager::SuccessSteps(IdleProgressionType type) {
    if (IdleProgressionUiModel* model = GetModelInfo(type)) {
        // Recorded before IncreaseLevel, whose refresh may offer the next video to the last
        // upgraded card. InvokeSuccessUpgrade also comes first and so runs while the model still
        // shows the old level.
        _lastUpgradedCardIndex = model->Index;
        model->InvokeSuccessUpgrade();
    }
    IncreaseLevel(type);
}

void IdleProgressionManager::IncreaseLevel(IdleProgressionType type) {
    const IdleProgressionConfigInfoBase* info = ConfigInfo(type);
    if (!info) {
        engine::Log::Error(std::string("IdleProgressionManager::IncreaseLevel: no card of type ") + IdleProgressionTypeName(type));
        return;
    }
    // The level changes before the refresh, and the event follows it, so listeners receive the
    // value of the new level and find the models up to date.
    SaveInfo(type).RealLevel += 1;
    TapticManager::Instance()->Impact(info->UpdrageImpact);
    if (info->UpgradeAudio) SfxAudioSystem::Instance()->Play(info->UpgradeAudio);
    Refresh();
    OnUpgradeEvent.Invoke(type, GetProgressValue(type));
}

void IdleProgressionManager::ResetLevels() {
    if (!_config) return;
    for (const Card& card : _cards) {
        ProgressionSaveInfo& saved = SaveInfo(card.info->Type);
        // RealLevel is kept and the offset absorbs the reset: at real level 12 with a ResetLevel
        // of 2 the offset becomes 10. Upgrades made afterwards raise RealLevel and leave the
        // offset alone.
        saved.LevelOffset = saved.RealLevel - card.info->ResetLevel;
    }
    // The factor is multiplied into the saved one, so resets add up: from 1, factors of 1.5 and
    // then 2 leave prices at 3 times the curve. The curve is read at the number of completed
    // levels.
    IdleProgressionManagerSaveData::PriceMultiplier *= _config->PriceMultiplierForIndex(CommonStatisticsManagerData::CompletedLevelsCount.Value());
    Refresh();
}

void IdleProgressionManager::ResetLevelToZero(IdleProgressionType type) {
    ProgressionSaveInfo& saved = SaveInfo(type);
    // Ignores the card's ResetLevel and leaves the price multiplier alone, unlike ResetLevels; at
    // real level 12 the offset becomes 12.
    saved.LevelOffset = saved.RealLevel;
    Refresh();
}

} // namespace qv
