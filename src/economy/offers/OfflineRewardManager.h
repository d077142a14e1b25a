#pragma once
// The offline reward: when the player comes back after a while, main currency for the minutes
// away (within the configured range), at the passive-income card's value per minute or a
// custom value, offered through OfflineRewardPopup after a short delay. Computed when the
// manager starts and on every return to the game; each return pays its own absence.

#include <memory>

#include "core/singletons/Singleton.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class OfflineRewardConfig;

class OfflineRewardManager : public Singleton<OfflineRewardManager> {
public:
    ~OfflineRewardManager() override;
    void Initialize() override;

    engine::Event<> OnPreShowPopup;

    void RefreshReward();
    // Shows the popup when there is a reward and the popup is not locked (true when shown).
    bool TryShowRewardPopup();
    // An attempt after the configured delay in scaled time.
    void ShowPopupDelayed();
    void LockPopupShow();
    void UnlockPopupShow(bool shouldTryShow);

    double CustomReward() const { return _customReward; }
    void SetCustomReward(double value);
    bool CanShowPopup() const { return _canShowPopup; }
    bool HasPendingPopup() const { return _pending != nullptr; }
    bool HasReward() const { return _rewardAmount > 0; }
    double RewardAmount() const { return _rewardAmount; }
    int MinutesOffline() const { return _minutesOffline; }
    const std::shared_ptr<OfflineRewardConfig>& Config() const { return _config; }

private:
    void OnReturnIngame();
    void CancelPending();
    double PerMinuteValue() const;

    std::shared_ptr<OfflineRewardConfig> _config;
    double _rewardAmount = 0;
    int _minutesOffline = 0;
    double _customReward = 0;
    bool _canShowPopup = true;
    // The cancel flag of the remembered pending attempt.
    std::shared_ptr<bool> _pending;
    bool _subscribed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qv
