#pragma once
// Rate-us: decides when the win screen may ask the player to rate the game (first after some
// minutes of play, then again every so many hours by the day clock until rated), opens the
// store page and reports each answer as the "rate_us" event.

#include <memory>
#include <string>

#include "core/singletons/Singleton.h"

namespace qv {

class RateManagerConfig;

class RateManager : public Singleton<RateManager> {
public:
    void Initialize() override;

    bool CanShow();
    void TryShowRatePopup();
    // Opens the store page and remembers the rating, unless rated already (force skips that).
    void TryRateApp(bool force);
    void RememberShow();
    void RememberRate();
    // An empty reason reports the idle show: "idle_show" on the first show, "idle_show_repeat" later.
    void InvokeRateEvent(int mark, const std::string& showReason = {});

    // The review request of the other mobile platform: nothing in this build.
    void RequestStoreReview() {}

private:
    const RateManagerConfig& Config();

    std::shared_ptr<RateManagerConfig> _rateConfig;
};

} // namespace qv
