#pragma once
// One analytics service as the dispatcher sees it. Its adapter owns the service's own rules
// (readiness, queuing, value conversion).

#include <memory>
#include <string>

#include "platform/engine/objects/Object.h"
#include "services/analytics/AnalyticsParameters.h"
#include "services/analytics/AnalyticsReports.h"
#include "services/analytics/AnalyticsType.h"

namespace qv {

class AnalyticsSettingsBase;

class IAnalyticsImplementation {
public:
    virtual ~IAnalyticsImplementation() = default;
    virtual AnalyticsType Type() const = 0;
    AnalyticsSettingsBase* Settings() const { return _settings.Get(); }
    void SetSettings(AnalyticsSettingsBase* settings);
    virtual void Initialize() {}
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    virtual void ForceSendAll() {}
    // A service that takes no purchases or no ad revenue leaves these as they are.
    virtual void SendPurchase(const AnalyticsPurchaseInfo& info) {}
    virtual void SendAdRevenue(const AnalyticsAdRevenueInfo& info) {}

private:
    engine::Ref<AnalyticsSettingsBase> _settings;
};

} // namespace qv
