#include "services/analytics/AnalyticsManager.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "core/singletons/MainGameComponent.h"
#include "platform/reflect/TypeBuilder.h"
#include "startup/GameManager.h"

namespace qv {

std::string AnalyticsParameters::ToText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        // The shortest text that reads back as the same number, whatever the locale: 1 for 1.0.
        std::string operator()(double v) const {
            if (std::isnan(v)) return "NaN";
            if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
            char buffer[64];
            // A value that came from a float is written as that float ("1.1", not the double's
            // "1.100000023841858"); any other double keeps every digit it needs.
            const bool fitsFloat = std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
            const float narrow = fitsFloat ? static_cast<float>(v) : 0.f;
            const auto result = fitsFloat && static_cast<double>(narrow) == v
                                    ? std::to_chars(buffer, buffer + sizeof buffer, narrow)
                                    : std::to_chars(buffer, buffer + sizeof buffer, v);
            std::string text(buffer, result.ptr);
            for (char& c : text)
                if (c == 'e') c = 'E';
            return text;
        }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

void IAnalyticsImplementation::SetSettings(AnalyticsSettingsBase* settings) { _settings = settings; }

std::shared_ptr<IAnalyticsImplementation> AnalyticsSettingsBase::Implementation() {
    if (!_implementation) {
        _implementation = NewImplementation();
        if (_implementation)
            _implementation->SetSettings(this);
    }
    return _implementation;
}

AnalyticsManager::~AnalyticsManager() {
    if (_pauseSubscription && MainGameComponent::HasInstance())
        if (MainGameComponent* hub = MainGameComponent::Instance()) hub->ApplicationPauseEvent.Unsubscribe(_pauseSubscription);
}

void AnalyticsManager::Initialize() {
    Singleton<AnalyticsManager>::Initialize();
    // Read without the registry's error: a build without analytics configured sends nowhere.
    if (GameManager::HasInstance())
        if (GameManager* manager = GameManager::Instance())
            _config = std::dynamic_pointer_cast<AnalyticsConfig>(
                manager->FindConfig(std::type_index(typeid(AnalyticsConfig)), GameManager::EmptyKey));
    if (!_config) engine::Log::Warning("AnalyticsManager: no AnalyticsConfig; events go to no service");
    if (MainGameComponent* hub = MainGameComponent::Instance())
        _pauseSubscription = hub->ApplicationPauseEvent.Subscribe([this](bool paused) { OnApplicationPause(paused); });
    if (_config)
        for (const auto& settings : _config->AvailableAnalytics)
            if (settings)
                if (auto implementation = settings->Implementation()) _currentImplementations.push_back(implementation);
    for (const auto& implementation : _currentImplementations) implementation->Initialize();
    _currentSendImplementations.reserve(_currentImplementations.size());
}

void AnalyticsManager::AddImplementation(std::shared_ptr<IAnalyticsImplementation> implementation) {
    if (!implementation) return;
    implementation->Initialize();
    _currentImplementations.push_back(std::move(implementation));
}

void AnalyticsManager::RefreshSendImplementations(AnalyticsType types) {
    _currentSendImplementations.clear();
    for (const auto& implementation : _currentImplementations)
        if (SharesBit(implementation->Type(), types)) _currentSendImplementations.push_back(implementation);
}

void AnalyticsManager::Dispatch(AnalyticsType types, const std::function<void(IAnalyticsImplementation&)>& send) {
    // The recipients list is shared by every report: one sent from inside another's delivery
    // goes out on its own list instead of overwriting the one being walked.
    if (_isSending) {
        for (const auto& implementation : std::vector(_currentImplementations))
            if (SharesBit(implementation->Type(), types)) send(*implementation);
        return;
    }
    _isSending = true;
    RefreshSendImplementations(types);
    for (const auto& implementation : _currentSendImplementations) send(*implementation);
    _isSending = false;
}

void AnalyticsManager::SendEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                                 AnalyticsType types) {
    Dispatch(types, [&](IAnalyticsImplementation& implementation) {
        if (parameters) implementation.SendEvent(eventName, *parameters);
        else implementation.SendEvent(eventName);
    });
}

void AnalyticsManager::SendPurchase(const AnalyticsPurchaseInfo& info, AnalyticsType types) {
    Dispatch(types, [&](IAnalyticsImplementation& implementation) { implementation.SendPurchase(info); });
}

void AnalyticsManager::SendAdRevenue(const AnalyticsAdRevenueInfo& info) {
    Dispatch(AdRevenueTypes, [&](IAnalyticsImplementation& implementation) { implementation.SendAdRevenue(info); });
}

void AnalyticsManager::ForceSendAllEvents() {
    for (const auto& implementation : std::vector(_currentImplementations)) implementation->ForceSendAll();
}

void AnalyticsManager::OnApplicationPause(bool isPaused) {
    if (isPaused) ForceSendAllEvents();
}

QV_REFLECT_TYPE(AnalyticsSettingsBase, engine::ScriptableObject);
QV_REFLECT_TYPE(AnalyticsConfig, engine::ScriptableObject)
    .Field("AvailableAnalytics", &AnalyticsConfig::AvailableAnalytics)
    .Field("EditorSettings", &AnalyticsConfig::EditorSettings);

} // namespace qv
