#pragma once
// The attribution service: started with the developer key and app id, it takes purchases as
// "af_purchase" with text values and nothing else of the game's reports. Its conversion data,
// app-open attribution and deep links come back through the receiver, always on the main
// thread, and are raised as the receiver's class-wide events.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/device/analytics/AttributionSdk.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/MainThreadAnswer.h"
#include "services/analytics/AnalyticsConfig.h"

namespace qv {

class AppsFlyerAnalyticsConfig : public engine::ScriptableObject {
public:
    // Authored data.
    std::string appsFlyerDevKey;
    std::string appleAppID;
    std::string androidPackageName; // kept with the others; the SDK does not take it
};

// Receives the attribution SDK's callbacks (moved to the main thread) and re-raises them.
class AppsFlyerAnalytics {
public:
    static engine::Event<const nlohmann::json&> OnConversionDataFetch;
    static engine::Event<const std::string&> OnDeepLinkFetch;

    // The SDK's listener: every callback posts to the main thread and reaches this receiver
    // only while it lives.
    engine::IAttributionSdk::Listener Listener();

    // Conversion data and app-open attribution come as JSON text from outside: text that does
    // not parse, or parses to anything but an object, is ignored.
    void OnConversionDataSuccess(const std::string& json);
    void OnAppOpenAttribution(const std::string& json);
    void OnDeepLink(const engine::DeepLinkResult& result);

private:
    void RaiseConversion(const std::string& json, const char* what);
    engine::AnswerHandle _answers;
};

class AppsflyerAnalyticsImplementation : public IAnalyticsImplementation {
public:
    AnalyticsType Type() const override { return AnalyticsType::Appsflyer; }
    void Initialize() override;
    void SendEvent(const std::string& eventName) override {}
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {}
    void SendPurchase(const AnalyticsPurchaseInfo& info) override;

    static engine::IAttributionSdk::Values PurchaseValues(const AnalyticsPurchaseInfo& info);
    static constexpr const char* PurchaseEvent = "af_purchase";

private:
    std::shared_ptr<engine::IAttributionSdk> _sdk;
    std::unique_ptr<AppsFlyerAnalytics> _receiver;
};

class AppsflyerAnalyticsSettings : public AnalyticsSettingsBase {
protected:
    std::shared_ptr<IAnalyticsImplementation> NewImplementation() override {
        return std::make_shared<AppsflyerAnalyticsImplementation>();
    }
};

} // namespace qv
