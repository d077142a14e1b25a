/*
 * Starts the attribution SDK, forwards purchases to it, and turns its callbacks into events the
 * game can subscribe to. Initialize creates the receiver, hands its listener to the SDK and then
 * starts it. From there JSON answers pass through RaiseConversion, and deep links through
 * OnDeepLink, to the two static events. Purchases travel the other way and are dropped while there
 * is no SDK.
 */
#include "services/analytics/adapters/AppsflyerAnalytics.h"

#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/analytics/adapters/AppmetricaAnalytics.h"
#include "startup/GameManager.h"

namespace qv {

// Both events are static, so subscriptions belong to no single receiver and carry over when
// Initialize replaces it.
engine::Event<const nlohmann::json&> AppsFlyerAnalytics::OnConversionDataFetch;
engine::Event<const std::string&> AppsFlyerAnalytics::OnDeepLinkFetch;

engine::IAttributionSdk::Listener AppsFlyerAnalytics::Listener() {
    engine::IAttributionSdk::Listener listener;
    // The lambdas hold a bare this, which is sound only because each is tied to the handle of
    // _answers, a member that ends with the receiver. A new callback that touches the receiver
    // needs the same wrapping.
    listener.onConversionDataSuccess =
        engine::AnswerOnMainThread(_answers.Handle(), [this](const std::string& json) { OnConversionDataSuccess(json); });
    listener.onAppOpenAttribution =
        engine::AnswerOnMainThread(_answers.Handle(), [this](const std::string& json) { OnAppOpenAttribution(json); });
    listener.onDeepLink = engine::AnswerOnMainThread(
        _answers.Handle(), [this](const engine::DeepLinkResult& result) { OnDeepLink(result); });
    // The failures are not acted on.
    listener.onConversionDataFail = [](const std::string&) {};
    listener.onAppOpenAttributionFailure = [](const std::string&) {};
    return listener;
}

void AppsFlyerAnalytics::RaiseConversion(const std::string& json, const char* what) {
    // With exceptions off, malformed text yields a discarded value, which is not an object either,
    // so one test covers both cases: "[1]" and "{" are each logged and ignored.
    const nlohmann::json data = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!data.is_object()) {
        engine::Log::Warning(std::string("AppsFlyerAnalytics: ") + what + " is not a JSON object, ignored");
        return;
    }
    // Subscribers get a reference to a local value, so one that needs the data after the call must
    // copy it.
    OnConversionDataFetch.Invoke(data);
}

void AppsFlyerAnalytics::OnConversionDataSuccess(const std::string& json) { RaiseConversion(json, "conversion data"); }

void AppsFlyerAnalytics::OnAppOpenAttribution(const std::string& json) { RaiseConversion(json, "app-open attribution"); }

void AppsFlyerAnalytics::OnDeepLink(const engine::DeepLinkResult& result) {
    // Any status other than Found raises nothing.
    if (result.status == engine::DeepLinkStatus::Found) OnDeepLinkFetch.Invoke(result.deepLinkValue);
}

void AppsflyerAnalyticsImplementation::Initialize() {
    if (!CheckAnalyticsSettings(*this, dynamic_cast<AppsflyerAnalyticsSettings*>(Settings()) != nullptr,
                                "AppsflyerAnalyticsSettings"))
        return;
    const auto config = GameManager::GetConfig<AppsFlyerAnalyticsConfig>();
    // Without an SDK the method returns before touching the receiver, and SendPurchase then stays
    // silent.
    _sdk = engine::DeviceServices::Attribution();
    if (!_sdk) return;
    // A second start (a new engine in one process) gets a fresh receiver; answers due to the
    // old one are dropped with it.
    _receiver = std::make_unique<AppsFlyerAnalytics>();
    // The receiver has to exist before this call, which takes its listener, and the SDK is started
    // after it has been given its keys and listener.
    _sdk->InitSdk(config ? config->appsFlyerDevKey : std::string(), config ? config->appleAppID : std::string(),
                  _receiver->Listener());
    _sdk->StartSdk();
}

engine::IAttributionSdk::Values AppsflyerAnalyticsImplementation::PurchaseValues(const AnalyticsPurchaseInfo& info) {
    // The values go as text, so the quantity is converted by ToText, without the whole-number
    // rounding the other purchase adapter applies.
    return {{"af_revenue", info.LocalizedPriceString},
            {"af_currency", info.Currency},
            {"af_quantity", AnalyticsParameters::ToText(info.Quantity)},
            {"af_content_id", info.ProductId},
            {"af_receipt_id", info.TransactionId}};
}

void AppsflyerAnalyticsImplementation::SendPurchase(const AnalyticsPurchaseInfo& info) {
    if (_sdk) _sdk->SendEvent(PurchaseEvent, PurchaseValues(info));
}

QV_REFLECT_TYPE(AppsflyerAnalyticsSettings, AnalyticsSettingsBase);
QV_REFLECT_TYPE(AppsFlyerAnalyticsConfig, engine::ScriptableObject)
    .Field("appsFlyerDevKey", &AppsFlyerAnalyticsConfig::appsFlyerDevKey)
    .Field("appleAppID", &AppsFlyerAnalyticsConfig::appleAppID)
    .Field("androidPackageName", &AppsFlyerAnalyticsConfig::androidPackageName);

} // namespace qv
