#pragma once
// The analytics dispatcher: routes each report to the configured services whose kind is among
// the caller's flags. Start-up creates it after the advertising network.

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "services/analytics/AnalyticsConfig.h"
#include "services/analytics/AnalyticsKeys.h"
#include "services/analytics/AnalyticsParameters.h"
#include "services/analytics/AnalyticsType.h"

namespace qv {

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    ~AnalyticsManager() override;
    void Initialize() override;

    void SendEvent(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType types);
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters, AnalyticsType types) {
        SendEvent(eventName, &parameters, types);
    }
    // Ad revenue goes to the services that take revenue reports: Firebase and Appsflyer.
    void SendAdRevenue(const AnalyticsAdRevenueInfo& info);
    // Asks every service to send what it holds, whatever its kind.
    void ForceSendAllEvents();

    // Adds a service after creation (tests and tools; configured services come from AnalyticsConfig).
    void AddImplementation(std::shared_ptr<IAnalyticsImplementation> implementation);
    const std::vector<std::shared_ptr<IAnalyticsImplementation>>& Implementations() const {
        return _currentImplementations;
    }

private:
    void RefreshSendImplementations(AnalyticsType types);
    void OnApplicationPause(bool isPaused);

    std::shared_ptr<AnalyticsConfig> _config;
    std::vector<std::shared_ptr<IAnalyticsImplementation>> _currentImplementations;
    std::vector<std::shared_ptr<IAnalyticsImplementation>> _currentSendImplementations;
    engine::SubscriptionToken _pauseSubscription = 0;
    bool _isSending = false;
};

} // namespace qv
