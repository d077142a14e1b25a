/*
 * Sends events and ad revenue to the analytics SDK once its dependency check has answered. The
 * adapter converts parameters to the SDK's types and passes each report, wrapped as a callback, to
 * the provider singleton. The provider runs the callback at once when ready and otherwise queues
 * it. The check's answer opens the gate and empties the queue.
 */
#include "services/analytics/adapters/FirebaseAnalytics.h"

#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/analytics/AnalyticsKeys.h"

namespace qv {

void FirebaseProvider::Initialize() {
    Singleton<FirebaseProvider>::Initialize();
    _sdk = engine::DeviceServices::AppAnalytics();
    if (!_sdk) return; // no SDK: never ready, reports are held up to the bound
    _sdk->CheckAndFixDependencies(engine::AnswerOnMainThread(
        _answers.Handle(), [this](engine::DependencyStatus status) { OnDependenciesChecked(status); }));
}

void FirebaseProvider::OnDependenciesChecked(engine::DependencyStatus status) {
    // A failed check is logged but still opens the gate, so held reports are run whatever the
    // status.
    if (status != engine::DependencyStatus::Available)
        engine::Log::Error("FirebaseProvider: could not resolve all Firebase dependencies: " +
                           std::to_string(static_cast<int>(status)));
    if (_sdk) _sdk->SetAnalyticsCollectionEnabled(true);
    // The flag is set before the queue runs, so a callback that calls CallWhenInitialized again
    // executes immediately and is not queued.
    _isInitialized = true;
    std::vector<std::function<void()>> held;
    // Swapping the queue into a local keeps the loop valid whatever the callbacks do to the
    // member, and leaves HeldCount at 0.
    held.swap(_onInitialized);
    for (auto& callback : held)
        if (callback) callback();
}

void FirebaseProvider::CallWhenInitialized(std::function<void()> callback) {
    if (!callback) return;
    if (_isInitialized) {
        callback();
        return;
    }
    // With 1000 reports held, the 1001st is dropped with a warning and those after it are dropped
    // silently. The oldest are the ones kept.
    if (_onInitialized.size() >= MaxHeldReports) {
        if (!_warnedFull) {
            _warnedFull = true;
            engine::Log::Warning("FirebaseProvider: the SDK has not answered its dependency check; " +
                                 std::to_string(MaxHeldReports) + " reports are held, later ones are dropped");
        }
        return;
    }
    _onInitialized.push_back(std::move(callback));
}

std::vector<engine::AnalyticsParameter> FirebaseAnalyticsImplementation::ToTyped(const AnalyticsParameters& parameters) {
    std::vector<engine::AnalyticsParameter> typed;
    typed.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        // The match is on the exact stored type: a 64-bit 7 stays the integer 7, while a plain int
        // 7 falls through to the last branch and becomes the text "7".
        if (const auto* i = std::get_if<std::int64_t>(&value))
            typed.push_back({name, *i});
        else if (const auto* d = std::get_if<double>(&value))
            typed.push_back({name, *d});
        else
            typed.push_back({name, AnalyticsParameters::ToText(value)});
    }
    return typed;
}

// The provider is read each time rather than kept: it is a service of the running engine, while
// the adapter belongs to its settings asset.
void FirebaseAnalyticsImplementation::Initialize() { FirebaseProvider::Instance(); }

void FirebaseAnalyticsImplementation::LogWhenReady(std::string eventName,
                                                   std::vector<engine::AnalyticsParameter> parameters, bool nameOnly) {
    // The instance can be null, in which case the report is dropped.
    FirebaseProvider* provider = FirebaseProvider::Instance();
    if (!provider) return;
    // The SDK, not the provider, is captured: a report held past the provider's end is dropped
    // with the provider's queue.
    std::weak_ptr<engine::IAppAnalyticsSdk> sdk = provider->Sdk();
    provider->CallWhenInitialized([sdk, name = std::move(eventName), params = std::move(parameters), nameOnly] {
        // The weak pointer is locked when the report runs, not when it is made. If there was no
        // SDK or it has since gone, the report ends here.
        const auto alive = sdk.lock();
        if (!alive) return;
        // The flag keeps an event sent by name alone distinct from one sent with an empty
        // parameter list, which uses the other overload.
        if (nameOnly) alive->LogEvent(name);
        else alive->LogEvent(name, params);
    });
}

void FirebaseAnalyticsImplementation::SendEvent(const std::string& eventName) { LogWhenReady(eventName, {}, true); }

void FirebaseAnalyticsImplementation::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    LogWhenReady(eventName, ToTyped(parameters), false);
}

void FirebaseAnalyticsImplementation::SendAdRevenue(const AnalyticsAdRevenueInfo& info) {
    using P = AnalyticsKeys::AdRevenue::Parameters;
    // These parameters are built in the SDK's own type and so bypass ToTyped.
    LogWhenReady(AnalyticsKeys::AdRevenue::EventName,
                 {{P::Currency, info.Currency},
                  {P::AdUnitIdentifier, info.AdUnitIdentifier},
                  {P::NetworkName, info.NetworkName},
                  {P::Value, info.Value},
                  {P::Location, info.Location},
                  {P::Placement, info.Placement}},
                 false);
}

QV_REFLECT_TYPE(FirebaseAnalyticsSettings, AnalyticsSettingsBase);

} // namespace qv
