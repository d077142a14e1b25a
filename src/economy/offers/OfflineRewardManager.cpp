/*
 * Turns time away from the game into a pending amount of currency and offers it in a popup.
 * Start-up and each return to the game run RefreshReward, which stores the amount and the counted
 * minutes; a delayed attempt then ends in TryShowRewardPopup, which hands both to the popup.
 * Locking blocks showing but leaves the amount in place. Without a configuration nothing is
 * subscribed and no reward arises.
 */
#include "economy/offers/OfflineRewardManager.h"

#include <algorithm>
#include <cmath>

#include "core/content/ConfigLookup.h"
#include "core/singletons/DelayManager.h"
#include "core/time/GameExitManager.h"
#include "economy/offers/OfflineRewardConfig.h"
#include "economy/offers/OfflineRewardPopup.h"
#include "economy/progression/IdleProgressionManager.h"
#include "platform/engine/basics/Log.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

OfflineRewardManager::~OfflineRewardManager() {
    *_alive = false;
    // _subscribed stays false when Initialize found no configuration, and the exit manager may
    // already be gone at shutdown.
    if (_subscribed && GameExitManager::HasInstance())
        GameExitManager::Instance()->OnReturnIngame.Unsubscribe(this, &OfflineRewardManager::OnReturnIngame);
}

void OfflineRewardManager::Initialize() {
    Singleton<OfflineRewardManager>::Initialize();
    _config = ConfigLookup::Get<OfflineRewardConfig>();
    if (!_config) {
        const std::string message = "OfflineRewardManager: no OfflineRewardConfig among the game's configurations; no offline reward";
        if (ConfigLookup::HasProvider()) engine::Log::Error(message);
        else engine::Log::Warning(message);
        return;
    }
    _customReward = _config->CustomRewardPerMinute;
    GameExitManager::Instance()->OnReturnIngame.Subscribe(this, &OfflineRewardManager::OnReturnIngame);
    _subscribed = true;
    RefreshReward();
    if (_config->ShouldShowPopupOnStart) ShowPopupDelayed();
}

void OfflineRewardManager::OnReturnIngame() {
    RefreshReward();
    ShowPopupDelayed();
}

double OfflineRewardManager::PerMinuteValue() const {
    // Without a progression configuration (or without its passive-income card) the custom value pays.
    if (IdleProgressionManager::HasConfig()) {
        IdleProgressionManager* progression = IdleProgressionManager::Instance();
        if (progression->GetModelInfo(IdleProgressionType::PassiveIncome))
            return progression->GetProgressValue(IdleProgressionType::PassiveIncome);
    }
    return _customReward;
}

void OfflineRewardManager::RefreshReward() {
    // Cleared first, so every early return below leaves no reward.
    _rewardAmount = 0;
    if (!_config) return;
    int minutes = 0;
    if (_config->TestMinutes > 0) {
        minutes = _config->TestMinutes;
    } else {
        // Measured on UTC by the exit manager; a clock set back reads as no time away.
        const double total = GameExitManager::Instance()->OfflineTime().TotalMinutes();
        // Whole minutes only: 12.9 counts as 12. The cap comes before the cast because converting
        // a double outside the range of int is undefined.
        minutes = total > 0 ? static_cast<int>(std::min(std::floor(total), 1e9)) : 0;
    }
    const MinMaxInt& range = _config->OfflineMinutesRange;
    if (minutes < range.Min) return;
    // With a range of 10 to 120, 9 minutes pay nothing, 45 count as 45 and 500 as 120. The inner
    // max keeps the bounds in order, as std::clamp is undefined when the upper one is lower.
    const int counted = std::clamp(minutes, range.Min, std::max(range.Min, range.Max));
    _minutesOffline = counted;
    // For example, 2.5 per minute with a multiplier of 2 over 120 minutes gives 600. A NaN,
    // infinite or negative result becomes 0.
    const double amount = PerMinuteValue() * _config->IncomeMultiplier * counted;
    _rewardAmount = std::isfinite(amount) && amount > 0 ? amount : 0;
}

void OfflineRewardManager::SetCustomReward(double value) {
    _customReward = value;
    RefreshReward();
}

void OfflineRewardManager::ShowPopupDelayed() {
    if (!_config) return;
    // An earlier attempt still runs; only the newest one is remembered (and cancelled by a lock).
    auto cancelled = std::make_shared<bool>(false);
    _pending = cancelled;
    std::weak_ptr<bool> alive = _alive;
    DelayManager::Instance()->ExecuteInTime(_config->RewardPopupShowDelay, [this, alive, cancelled] {
        // The weak pointer is tested first: it shows whether the manager still exists before this
        // is used.
        if (alive.expired() || *cancelled) return;
        TryShowRewardPopup();
    });
}

// The delayed call is not removed; it still fires, finds its flag set and returns.
void OfflineRewardManager::CancelPending() {
    if (_pending) *_pending = true;
    _pending.reset();
}

void OfflineRewardManager::LockPopupShow() {
    _canShowPopup = false;
    CancelPending();
}

void OfflineRewardManager::UnlockPopupShow(bool shouldTryShow) {
    _canShowPopup = true;
    if (shouldTryShow) ShowPopupDelayed();
}

bool OfflineRewardManager::TryShowRewardPopup() {
    CancelPending();
    // Invoked before the checks, so a subscriber that locks the popup or changes the reward
    // affects this very attempt.
    OnPreShowPopup.Invoke();
    if (!_canShowPopup || !HasReward() || !_config) return false;
    auto data = std::make_shared<OfflineRewardScreenShowInfo>();
    data->Config = _config;
    data->RewardValue = _rewardAmount;
    data->MinutesOffline = _minutesOffline;
    if (!ScreensManager::Instance()->ShowPopup<OfflineRewardPopup>(data)) return false;
    // Spent only after the popup was shown; a failed show keeps the amount for a later attempt.
    _rewardAmount = 0;
    return true;
}

} // namespace qv
