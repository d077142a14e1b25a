#pragma once
// Stand-in for the dependency-checked analytics SDK. The dependency check answers after a
// delay with Available, with a failing status when set to fail (UnavailableOther after a
// time-out), from a worker thread by default, as the real SDK does. Events are written to
// <data>/analytics/<service>.jsonl with their typed parameters, once the check has answered
// and while collection is on; events logged before the check answered, or with collection
// off, are not collected (a warning says so once).

#include <memory>

#include "platform/device/analytics/AnalyticsLog.h"
#include "platform/device/analytics/AppAnalyticsSdk.h"
#include "platform/device/common/AnswerDispatcher.h"
#include "platform/device/common/StandInAnswer.h"

namespace engine {

struct AppAnalyticsStandInSettings {
    std::string service = "firebase";
    StandInAnswer dependencyCheck = StandInAnswer::After(0.5f);
    int failedStatus = static_cast<int>(DependencyStatus::UnavailableMissing); // the answer of a failing check
    bool collectionEnabledAtStart = true;
    bool callbacksOnWorkerThread = true;
};

class AppAnalyticsStandIn : public IAppAnalyticsSdk {
public:
    explicit AppAnalyticsStandIn(AppAnalyticsStandInSettings settings = {});
    ~AppAnalyticsStandIn() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    bool CallbacksOffMainThread() const override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetConsent(const std::map<AnalyticsConsentType, AnalyticsConsentStatus>& consent) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    const AnalyticsLog& Log() const;
    bool CollectionEnabled() const;
    std::map<AnalyticsConsentType, AnalyticsConsentStatus> Consent() const;
    int NotCollected() const;
    std::thread::id CallbackThread() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace engine
