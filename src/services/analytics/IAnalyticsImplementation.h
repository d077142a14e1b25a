#pragma once
// One analytics service as the dispatcher sees it. Its adapter owns the service's own rules
// (readiness, queuing, value conversion).

#include <memory>
#include <string>

#include "platform/engine/objects/Object.h"
#include "services/analytics/AnalyticsAdRevenueInfo.h"
#include "services/analytics/AnalyticsParameters.h"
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
    // A service that takes no revenue reports keeps this.
    virtual void SendAdRevenue(const AnalyticsAdRevenueInfo& info) { (void)info; }

private:
    engine::Ref<AnalyticsSettingsBase> _settings;
};

} // namespace qv
