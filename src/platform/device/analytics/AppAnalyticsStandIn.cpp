/*
 * Imitates an analytics SDK whose dependency check answers later, and records what it is told in
 * an AnalyticsLog. CheckAndFixDependencies plans an answer and hands it to the dispatcher; when it
 * arrives, the checked flag opens the way for LogEvent. Events before that, or with collection
 * off, are counted and dropped, not queued. Flags and consent live in a shared State guarded by
 * its mutex, while the log does its own locking.
 */
#include "platform/device/analytics/AppAnalyticsStandIn.h"

#include <mutex>

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(AppAnalyticsStandInSettings)
    .Field("service", &AppAnalyticsStandInSettings::service)
    .Field("dependencyCheck", &AppAnalyticsStandInSettings::dependencyCheck)
    .Field("failedStatus", &AppAnalyticsStandInSettings::failedStatus)
    .Field("collectionEnabledAtStart", &AppAnalyticsStandInSettings::collectionEnabledAtStart)
    .Field("callbacksOnWorkerThread", &AppAnalyticsStandInSettings::callbacksOnWorkerThread);

struct AppAnalyticsStandIn::State {
    explicit State(const AppAnalyticsStandInSettings& s) : settings(s), log(s.service) {
        collection = s.collectionEnabledAtStart;
    }
    mutable std::mutex mutex;
    AppAnalyticsStandInSettings settings;
    AnalyticsLog log;
    AnswerDispatcher dispatcher;
    // Set once a check has answered, whatever its status; a failing answer sets it too.
    bool checked = false;
    bool collection = true;
    bool warned = false;
    // Counts every dropped event, including those after the single warning.
    int notCollected = 0;
    std::map<AnalyticsConsentType, AnalyticsConsentStatus> consent;
};

namespace {
const char* ConsentName(AnalyticsConsentType t) {
    switch (t) {
    case AnalyticsConsentType::AdStorage: return "ad_storage";
    case AnalyticsConsentType::AnalyticsStorage: return "analytics_storage";
    case AnalyticsConsentType::AdUserData: return "ad_user_data";
    case AnalyticsConsentType::AdPersonalization: return "ad_personalization";
    }
    // Reached just for a value cast from outside the enum.
    return "unknown";
}
} // namespace

AppAnalyticsStandIn::AppAnalyticsStandIn(AppAnalyticsStandInSettings settings)
    : _state(std::make_shared<State>(settings)) {
    _state->dispatcher.SetWorkerThread(settings.callbacksOnWorkerThread);
}

// Stopped explicitly because a running callback may hold State for a moment longer than this
// object lives.
AppAnalyticsStandIn::~AppAnalyticsStandIn() { _state->dispatcher.Stop(); }

void AppAnalyticsStandIn::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    AnswerPlan plan;
    int failed;
    {
        std::lock_guard lock(_state->mutex);
        plan = PlanAnswer(_state->settings.dependencyCheck);
        failed = _state->settings.failedStatus;
    }
    DependencyStatus status = DependencyStatus::Available;
    // A time-out takes precedence over the configured status. For a plain failure, 3 gives
    // UnavailableMissing, while 0 or 9 falls outside 1 to 7 and gives UnavailableOther, so a
    // failure can't report Available.
    if (plan.timedOut)
        status = DependencyStatus::UnavailableOther;
    else if (!plan.success)
        status = failed > 0 && failed <= 7 ? static_cast<DependencyStatus>(failed) : DependencyStatus::UnavailableOther;
    // The dispatcher belongs to State, so a strong pointer in its queued callback would form a
    // cycle and keep State alive.
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.After(plan.seconds, [weak, status, done = std::move(done)]() {
        auto state = weak.lock();
        if (!state) return;
        {
            // The flag is set before done runs, so events logged from inside done are collected.
            // The lock ends first because LogEvent takes the same mutex.
            std::lock_guard lock(state->mutex);
            state->checked = true;
        }
        state->log.Write("dependencies", status == DependencyStatus::Available ? "available" : "unavailable",
                         {{"status", static_cast<int>(status)}});
        if (done) done(status);
    });
}

bool AppAnalyticsStandIn::CallbacksOffMainThread() const { return _state->dispatcher.WorkerThread(); }

void AppAnalyticsStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(_state->mutex);
        _state->collection = enabled;
    }
    _state->log.Write("collection", enabled ? "on" : "off");
}

void AppAnalyticsStandIn::SetConsent(const std::map<AnalyticsConsentType, AnalyticsConsentStatus>& consent) {
    nlohmann::json params = nlohmann::json::object();
    {
        std::lock_guard lock(_state->mutex);
        // Merges into the stored consent: a type absent from this call keeps its earlier status.
        // The log line lists just the types given now.
        for (const auto& [type, status] : consent) {
            _state->consent[type] = status;
            params[ConsentName(type)] = status == AnalyticsConsentStatus::Granted ? "granted" : "denied";
        }
    }
    _state->log.Write("consent", "consent", params);
}

// The empty list selects the two-argument overload, so both forms pass the same collection check.
void AppAnalyticsStandIn::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AppAnalyticsStandIn::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->checked || !_state->collection) {
            ++_state->notCollected;
            if (!_state->warned) {
                _state->warned = true;
                // Qualified because the member function Log hides the engine's class of that name
                // here. The warning gives the reason for the first drop; later drops for another
                // reason stay silent.
                engine::Log::Warning("Analytics stand-in " + _state->settings.service + ": \"" + name +
                                     "\" not collected (" +
                                     (_state->checked ? "collection is off" : "dependencies not checked yet") + ")");
            }
            return;
        }
    }
    nlohmann::json params = nlohmann::json::object();
    // Each value is wrapped with its type, so the integer 3 becomes {"int":3} and the text "3"
    // becomes {"string":"3"}. A repeated parameter name keeps the last value. Under a sensitive
    // key the log hashes the whole wrapper, not the bare value.
    for (const auto& p : parameters) {
        if (const auto* i = std::get_if<std::int64_t>(&p.value))
            params[p.name] = {{"int", *i}};
        else if (const auto* d = std::get_if<double>(&p.value))
            params[p.name] = {{"double", *d}};
        else
            params[p.name] = {{"string", std::get<std::string>(p.value)}};
    }
    // Null instead of an empty object makes the log leave out "params" altogether.
    _state->log.Write("event", name, parameters.empty() ? nlohmann::json() : params);
}

const AnalyticsLog& AppAnalyticsStandIn::Log() const { return _state->log; }

bool AppAnalyticsStandIn::CollectionEnabled() const {
    std::lock_guard lock(_state->mutex);
    return _state->collection;
}

std::map<AnalyticsConsentType, AnalyticsConsentStatus> AppAnalyticsStandIn::Consent() const {
    std::lock_guard lock(_state->mutex);
    return _state->consent;
}

int AppAnalyticsStandIn::NotCollected() const {
    std::lock_guard lock(_state->mutex);
    return _state->notCollected;
}

std::thread::id AppAnalyticsStandIn::CallbackThread() const { return _state->dispatcher.WorkerId(); }

} // namespace engine
