#pragma once
// The events-and-revenue analytics service: events with their parameters as they are, purchases
// as "payment_succeed" plus a revenue report, and a flush of the SDK's send buffer on demand.

#include <memory>
#include <string>

#include "platform/device/analytics/EventAnalyticsSdk.h"
#include "services/analytics/AnalyticsConfig.h"

namespace qv {

class AppmetricaAnalyticsConfig : public engine::ScriptableObject {
public:
    const std::string& ApiKey() const { return _apiKey; }

    // Authored data.
    std::string _apiKey;
};

class AppmetricaAnalyticsImplementation : public IAnalyticsImplementation {
public:
    AnalyticsType Type() const override { return AnalyticsType::Appmetrica; }
    void Initialize() override;
    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void ForceSendAll() override;
    void SendPurchase(const AnalyticsPurchaseInfo& info) override;

    // The parameters as the SDK takes them: one JSON value per parameter, numbers as numbers.
    static nlohmann::json ToJson(const AnalyticsParameters& parameters);
    bool IsStarted() const { return _sdk != nullptr; }

private:
    // Empty until started: an adapter left unstarted sends nowhere.
    std::shared_ptr<engine::IEventAnalyticsSdk> _sdk;
};

class AppmetricaAnalyticsSettings : public AnalyticsSettingsBase {
protected:
    std::shared_ptr<IAnalyticsImplementation> NewImplementation() override {
        return std::make_shared<AppmetricaAnalyticsImplementation>();
    }
};

// Logs "{asset} is not {expected}" and answers false when the adapter's settings asset is not of
// the class its service needs.
bool CheckAnalyticsSettings(const IAnalyticsImplementation& implementation, bool isExpectedClass,
                            const char* expectedClass);

} // namespace qv
