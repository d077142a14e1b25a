/*
 * Weighs the saved counters against the clocks to decide on the popup, and opens the store page.
 * RatePopup calls back with RememberShow when it appears and with the answer later, and what those
 * calls store is what the next CanShow reads. Settings are read through Config(), since the field
 * itself may still be null.
 */
#include "services/rate/RateManager.h"

#include "core/content/ConfigLookup.h"
#include "core/time/SessionManager.h"
#include "platform/engine/runtime/Application.h"
#include "save/QuorvalenSave.h"
#include "services/CommonDateManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/rate/RateManagerConfig.h"
#include "services/rate/RateManagerSaveData.h"
#include "services/rate/RatePopup.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void RateManager::Initialize() {
    Singleton<RateManager>::Initialize();
    // The rules read saved values: the store must have read them first.
    QuorvalenSave::Instance();
    _rateConfig = ConfigLookup::Get<RateManagerConfig>();
}

const RateManagerConfig& RateManager::Config() {
    // The configuration may be served only once the game scene's entry point is up.
    if (!_rateConfig) _rateConfig = ConfigLookup::Get<RateManagerConfig>();
    // Until the asset is found, the built-in values apply: 24 hours, 10 minutes and an empty link,
    // so CanShow can still decide.
    static const RateManagerConfig defaults;
    return _rateConfig ? *_rateConfig : defaults;
}

bool RateManager::CanShow() {
    const RateManagerConfig& config = Config();
    // Outranks the counters, the waiting times and the rating.
    if (config.TestShow) return true;
    if (RateManagerSaveData::ShowsCount > 0 && !RateManagerSaveData::IsGameRated) {
        const double hours =
            (CommonDateManager::Instance()->Now() - RateManagerSaveData::LastShowedRateDate).TotalHours();
        // With 24 hours set and a last show at 20:00, 19:30 the next day gives 23.5 and is too
        // early, while 20:00 gives 24 and passes.
        return hours >= config.HoursBetweenShows();
    }
    // A positive count gets this far only when the game is rated, as the unrated case has returned
    // above.
    if (RateManagerSaveData::ShowsCount != 0) return false;
    return SessionManager::Instance()->IngameTimeMinutes() >= static_cast<float>(config.MinutesIngameBeforeFirstShow());
}

void RateManager::TryShowRatePopup() {
    if (!CanShow()) return;
    if (ScreensManager::HasInstance()) ScreensManager::Instance()->ShowPopup<RatePopup>();
}

void RateManager::TryRateApp(bool force) {
    if (!force && RateManagerSaveData::IsGameRated) return;
    // A missing link opens nothing; the rating is remembered all the same.
    const std::string& link = Config().AppLink();
    if (!link.empty()) engine::Application::OpenURL(link);
    RememberRate();
}

void RateManager::RememberShow() {
    RateManagerSaveData::LastShowedRateDate = CommonDateManager::Instance()->Now();
    RateManagerSaveData::ShowsCount += 1;
}

void RateManager::RememberRate() { RateManagerSaveData::IsGameRated = true; }

void RateManager::InvokeRateEvent(int mark, const std::string& showReason) {
    // RatePopup::Show counts the current show before an answer can come, so during the first popup
    // ShowsCount is 1 and gives "idle_show"; during the second it is 2 and gives
    // "idle_show_repeat".
    const std::string reason =
        !showReason.empty() ? showReason : (RateManagerSaveData::ShowsCount < 2 ? "idle_show" : "idle_show_repeat");
    AnalyticsParameters parameters{{"show_reason", reason}, {"rate_result", std::to_string(mark)}};
    AnalyticsManager::Instance()->SendEvent("rate_us", parameters, AnalyticsType::CustomEvents);
}

} // namespace qv
