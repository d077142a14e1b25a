/*
 * Turns the game's events and purchases into calls on the event SDK. Initialize must come first:
 * it checks the settings asset, fetches the SDK and activates it with the configured key. Until
 * then the shared SDK pointer is empty and each send returns without doing anything; nothing is
 * queued for later. A purchase goes out twice, as an ordinary event through SendEvent and as a
 * revenue record built for the SDK.
 */
#include "services/analytics/adapters/AppmetricaAnalytics.h"

#include <cmath>
#include <limits>

#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/analytics/AnalyticsKeys.h"
#include "startup/GameManager.h"

namespace qv {

bool CheckAnalyticsSettings(const IAnalyticsImplementation& implementation, bool isExpectedClass,
                            const char* expectedClass) {
    // The caller does the cast and passes its result. A missing settings asset casts to null, so
    // it fails here too and is logged as "(no settings)".
    if (isExpectedClass) return true;
    const AnalyticsSettingsBase* settings = implementation.Settings();
    engine::Log::Error((settings ? settings->GetName() : std::string("(no settings)")) + " is not " + expectedClass);
    return false;
}

namespace {
// A quantity as the revenue report takes it: the nearest whole number (halves to even), held
// inside the range of an int.
int WholeQuantity(double quantity) {
    // NaN and the infinities become 0, since they have no nearest whole number. The range is
    // tested before the cast because converting an out-of-range double to int is undefined: 3e9
    // gives 2147483647, while 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(quantity)) return 0;
    const double rounded = std::nearbyint(quantity);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}
} // namespace

nlohmann::json AppmetricaAnalyticsImplementation::ToJson(const AnalyticsParameters& parameters) {
    // Starting from an object makes an empty parameter list come out as {} and not as null. If a
    // name occurs twice, the later value replaces the earlier.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : parameters)
        std::visit([&, &key = name](const auto& v) { out[key] = v; }, value);
    return out;
}

void AppmetricaAnalyticsImplementation::Initialize() {
    // This check comes before the SDK is fetched, so a wrong asset leaves the adapter unstarted.
    if (!CheckAnalyticsSettings(*this, dynamic_cast<AppmetricaAnalyticsSettings*>(Settings()) != nullptr,
                                "AppmetricaAnalyticsSettings"))
        return;
    const auto config = GameManager::GetConfig<AppmetricaAnalyticsConfig>();
    _sdk = engine::DeviceServices::EventAnalytics();
    // A missing key is the SDK's to refuse: it reports the failed start itself.
    if (_sdk) _sdk->Activate(config ? config->ApiKey() : std::string());
}

void AppmetricaAnalyticsImplementation::SendEvent(const std::string& eventName) {
    if (_sdk) _sdk->ReportEvent(eventName);
}

void AppmetricaAnalyticsImplementation::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (_sdk) _sdk->ReportEvent(eventName, ToJson(parameters));
}

void AppmetricaAnalyticsImplementation::ForceSendAll() {
    if (_sdk) _sdk->SendEventsBuffer();
}

void AppmetricaAnalyticsImplementation::SendPurchase(const AnalyticsPurchaseInfo& info) {
    if (!_sdk) return;
    using P = AnalyticsKeys::Purchase::Parameters;
    SendEvent(AnalyticsKeys::Purchase::EventName, AnalyticsParameters{{P::InappId, info.ProductId},
                                                                      {P::Price, info.LocalizedPriceString},
                                                                      {P::Currency, info.Currency},
                                                                      {P::InappType, info.InappType}});
    // The event above carries the price as its localized text, whereas this record carries the
    // numeric price, with the payload, receipt data and transaction id added.
    engine::AnalyticsRevenue revenue;
    revenue.price = info.LocalizedPrice;
    revenue.currency = info.Currency;
    revenue.productId = info.ProductId;
    revenue.quantity = WholeQuantity(info.Quantity);
    revenue.payload = info.Payload;
    revenue.receiptData = info.Data;
    revenue.transactionId = info.TransactionId;
    _sdk->ReportRevenue(revenue);
}

QV_REFLECT_TYPE(AppmetricaAnalyticsSettings, AnalyticsSettingsBase);
QV_REFLECT_TYPE(AppmetricaAnalyticsConfig, engine::ScriptableObject).Field("_apiKey", &AppmetricaAnalyticsConfig::_apiKey);

} // namespace qv
