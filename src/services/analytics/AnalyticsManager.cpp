/*
 * Builds the list of analytics services at start-up and fans each report out to them. Initialize
 * takes the services from AnalyticsConfig in its order, and AddImplementation can append more
 * later. SendEvent filters by kind into one reused list, guarded by _isSending against nested
 * reports, while ad revenue and forced sends walk a private copy of the full list. A pause of the
 * application triggers a forced send.
 */
#include "services/analytics/AnalyticsManager.h"

#include <sstream>

#include "core/singletons/MainGameComponent.h"
#include "platform/reflect/TypeBuilder.h"
#include "startup/GameManager.h"

namespace qv {

std::string AnalyticsParameters::ToText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            std::ostringstream out;
            // The classic locale keeps the decimal point a point on every device. The stream's
            // default precision gives six significant digits, so 0.25 stays "0.25" and 1234567.0
            // becomes "1.23457e+06".
            out.imbue(std::locale::classic());
            out << v;
            return out.str();
        }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

void IAnalyticsImplementation::SetSettings(AnalyticsSettingsBase* settings) { _settings = settings; }

std::shared_ptr<IAnalyticsImplementation> AnalyticsSettingsBase::Implementation() {
    // A null result is not remembered as final: the next call tries NewImplementation again.
    if (!_implementation) {
        _implementation = NewImplementation();
        if (_implementation)
            _implementation->SetSettings(this);
    }
    return _implementation;
}

AnalyticsManager::~AnalyticsManager() {
    // The pause handler captures a bare this, so it must be removed before the manager goes away.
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
    // Only a warning: the manager still works, and services passed to AddImplementation receive
    // events as usual.
    if (!_config) engine::Log::Warning("AnalyticsManager: no AnalyticsConfig; events go to no service");
    if (MainGameComponent* hub = MainGameComponent::Instance())
        _pauseSubscription = hub->ApplicationPauseEvent.Subscribe([this](bool paused) { OnApplicationPause(paused); });
    if (_config)
        for (const auto& settings : _config->AvailableAnalytics)
            if (settings)
                if (auto implementation = settings->Implementation()) _currentImplementations.push_back(implementation);
    // Initialization starts only after the whole list is gathered, and runs in the configured
    // order.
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
    // With CustomEvents, which is 10 (2 + 8), Appsflyer (8) shares a bit and is kept, while
    // Firebase (4) gives 0 and is left out. All is -1, with every bit set, so it matches any kind
    // except None.
    for (const auto& implementation : _currentImplementations)
        if (SharesBit(implementation->Type(), types)) _currentSendImplementations.push_back(implementation);
}

void AnalyticsManager::SendEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                                 AnalyticsType types) {
    // The recipients list is shared by every report: one sent from inside another's delivery
    // goes out on its own list instead of overwriting the one being walked.
    if (_isSending) {
        // The copy keeps this loop valid if a service is added during delivery, which could
        // reallocate the original vector.
        for (const auto& implementation : std::vector(_currentImplementations))
            if (SharesBit(implementation->Type(), types)) {
                if (parameters) implementation->SendEvent(eventName, *parameters);
                else implementation->SendEvent(eventName);
            }
        return;
    }
    // Set before the shared list is rebuilt, so a report sent from inside a service's SendEvent
    // takes the branch above.
    _isSending = true;
    RefreshSendImplementations(types);
    for (const auto& implementation : _currentSendImplementations) {
        if (parameters) implementation->SendEvent(eventName, *parameters);
        else implementation->SendEvent(eventName);
    }
    _isSending = false;
}

void AnalyticsManager::SendAdRevenue(const AnalyticsAdRevenueInfo& info) {
    // The mask is 4 | 8 = 12, so an Appmetrica service (2) is passed over.
    const auto types = static_cast<AnalyticsType>(static_cast<int>(AnalyticsType::Firebase) | static_cast<int>(AnalyticsType::Appsflyer));
    for (const auto& implementation : std::vector(_currentImplementations))
        if (SharesBit(implementation->Type(), types)) implementation->SendAdRevenue(info);
}

void AnalyticsManager::ForceSendAllEvents() {
    for (const auto& implementation : std::vector(_currentImplementations)) implementation->ForceSendAll();
}

void AnalyticsManager::OnApplicationPause(bool isPaused) {
    // A paused mobile application may be ended by the system without returning, so held events are
    // sent now. Resuming does nothing here.
    if (isPaused) ForceSendAllEvents();
}

QV_REFLECT_TYPE(AnalyticsSettingsBase, engine::ScriptableObject);
QV_REFLECT_TYPE(AnalyticsConfig, engine::ScriptableObject)
    .Field("AvailableAnalytics", &AnalyticsConfig::AvailableAnalytics)
    .Field("EditorSettings", &AnalyticsConfig::EditorSettings);

} // namespace qv
