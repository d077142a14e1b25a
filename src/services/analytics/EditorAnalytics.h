#pragma once
// The development logger among the analytics services: every report it is given goes to the
// information log as text, so a developer sees what the game reports without any service.
// Purchases are logged with their secrets as digests only (see AnalyticsReports.h).

#include "services/analytics/AnalyticsConfig.h"

namespace qv {

class EditorAnalyticsImplementation : public IAnalyticsImplementation {
public:
    AnalyticsType Type() const override { return AnalyticsType::Editor; }
    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void SendPurchase(const AnalyticsPurchaseInfo& info) override;
    void SendAdRevenue(const AnalyticsAdRevenueInfo& info) override;
};

class EditorAnalyticsSettings : public AnalyticsSettingsBase {
protected:
    std::shared_ptr<IAnalyticsImplementation> NewImplementation() override {
        return std::make_shared<EditorAnalyticsImplementation>();
    }
};

} // namespace qv
