/*
 * Imitates an attribution SDK: InitSdk stores the listener, StartSdk schedules one round of
 * conversion and deep-link answers, and SendEvent writes events to the log. Answers pass through
 * the dispatcher twice, first as a delay on the main thread and then through Notify, which
 * delivers to the listener on the configured thread. Shared flags and the listener are guarded by
 * the State mutex, which is released before a handler runs.
 */
#include "platform/device/analytics/AttributionStandIn.h"

#include <mutex>

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(AttributionStandInSettings)
    .Field("service", &AttributionStandInSettings::service)
    .Field("conversionData", &AttributionStandInSettings::conversionData)
    .Field("conversionJson", &AttributionStandInSettings::conversionJson)
    .Field("deepLinkValue", &AttributionStandInSettings::deepLinkValue)
    .Field("callbacksOnWorkerThread", &AttributionStandInSettings::callbacksOnWorkerThread);

struct AttributionStandIn::State {
    explicit State(const AttributionStandInSettings& s) : settings(s), log(s.service) {}
    mutable std::mutex mutex;
    AttributionStandInSettings settings;
    AnalyticsLog log;
    AnswerDispatcher dispatcher;
    Listener listener;
    bool initialised = false;
    bool started = false;

    // Queues a call to one listener member. The arguments are copied into the callback, since it
    // may run after the caller has returned.
    template <typename Member, typename... Args>
    static void Notify(const std::shared_ptr<State>& self, Member member, Args... args) {
        std::weak_ptr<State> weak = self;
        self->dispatcher.Deliver([weak, member, args...]() {
            auto state = weak.lock();
            if (!state) return;
            // The handler is looked up at delivery, so a listener replaced by a later InitSdk gets
            // the call. It is copied under the lock and run outside it, which lets the handler
            // call back into the SDK without deadlock. An unset member is skipped.
            std::function handler = [&] {
                std::lock_guard lock(state->mutex);
                return state->listener.*member;
            }();
            if (handler) handler(args...);
        });
    }
};

AttributionStandIn::AttributionStandIn(AttributionStandInSettings settings)
    : _state(std::make_shared<State>(settings)) {
    _state->dispatcher.SetWorkerThread(settings.callbacksOnWorkerThread);
}

AttributionStandIn::~AttributionStandIn() { _state->dispatcher.Stop(); }

void AttributionStandIn::InitSdk(const std::string& devKey, const std::string& appId, Listener listener) {
    {
        std::lock_guard lock(_state->mutex);
        _state->listener = std::move(listener);
        // A repeated call replaces the listener, and an empty key switches the SDK back off, but
        // neither resets the started flag.
        _state->initialised = !devKey.empty();
    }
    if (devKey.empty()) engine::Log::Error("Attribution stand-in: no developer key, the SDK stays off");
    _state->log.Write("init", "init", {{"appId", appId}});
}

void AttributionStandIn::StartSdk() {
    AnswerPlan plan;
    std::string json, deepLink;
    {
        std::lock_guard lock(_state->mutex);
        // Three cases: not set up gives an immediate failure answer, already started returns with
        // no second round of callbacks, and otherwise the SDK is marked started and the configured
        // answer is planned. The failure is heard just when a listener was stored, as after
        // InitSdk with an empty key.
        if (!_state->initialised || _state->started) {
            if (!_state->initialised) engine::Log::Warning("Attribution stand-in: started before it was set up");
            if (!_state->initialised) plan = AnswerPlan{0, false, false, "the SDK was not set up"};
            else return;
        } else {
            _state->started = true;
            plan = PlanAnswer(_state->settings.conversionData);
        }
        json = _state->settings.conversionJson;
        deepLink = _state->settings.deepLinkValue;
    }
    // A planned failure leaves no start line in the log, although IsStarted may already be true.
    if (plan.success) _state->log.Write("start", "start");
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, plan, json, deepLink]() {
        auto state = weak.lock();
        if (!state) return;
        if (!plan.success) {
            State::Notify(state, &Listener::onConversionDataFail, plan.error);
            return;
        }
        // Conversion data is queued before the deep link. With no link configured, the listener
        // still gets a NotFound result.
        State::Notify(state, &Listener::onConversionDataSuccess, json);
        DeepLinkResult link;
        link.status = deepLink.empty() ? DeepLinkStatus::NotFound : DeepLinkStatus::Found;
        link.deepLinkValue = deepLink;
        State::Notify(state, &Listener::onDeepLink, link);
    });
}

bool AttributionStandIn::IsStarted() const {
    std::lock_guard lock(_state->mutex);
    // True as soon as StartSdk accepts the call, without waiting for the conversion answer.
    return _state->started;
}

void AttributionStandIn::SendEvent(const std::string& name, const Values& values) {
    {
        std::lock_guard lock(_state->mutex);
        // Being set up is enough; events sent before StartSdk are recorded too.
        if (!_state->initialised) {
            engine::Log::Warning("Attribution stand-in: \"" + name + "\" sent before the SDK was set up, dropped");
            return;
        }
    }
    nlohmann::json params = nlohmann::json::object();
    // A repeated key keeps its last value.
    for (const auto& [key, value] : values) params[key] = value;
    _state->log.Write("event", name, params);
}

// Does not look at the set-up or started flags; without a listener the notifications simply find
// no handler. An empty value still triggers both callbacks, with an empty "link" and then
// NotFound.
void AttributionStandIn::OpenDeepLink(const std::string& value) {
    DeepLinkResult link;
    link.status = value.empty() ? DeepLinkStatus::NotFound : DeepLinkStatus::Found;
    link.deepLinkValue = value;
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.AfterOnMain(0, [weak, link]() {
        if (auto state = weak.lock()) {
            State::Notify(state, &Listener::onAppOpenAttribution,
                          nlohmann::json{{"link", link.deepLinkValue}}.dump());
            State::Notify(state, &Listener::onDeepLink, link);
        }
    });
}

const AnalyticsLog& AttributionStandIn::Log() const { return _state->log; }

} // namespace engine
