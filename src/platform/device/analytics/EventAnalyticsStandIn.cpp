/*
 * Collects analytics reports in memory and writes them to a log in batches. Reports enter through
 * State::Add into one buffer guarded by the mutex, and Flush swaps that buffer out and writes it,
 * but only once activation has succeeded. Activate plans an outcome, and its delayed work on the
 * main thread sets the flags and starts the repeating dispatch timer. Delayed work holds the state
 * weakly, so it does nothing once the owner has gone.
 */
#include "platform/device/analytics/EventAnalyticsStandIn.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(EventAnalyticsStandInSettings)
    .Field("service", &EventAnalyticsStandInSettings::service)
    .Field("activate", &EventAnalyticsStandInSettings::activate)
    .Field("bufferSize", &EventAnalyticsStandInSettings::bufferSize)
    .Field("dispatchSeconds", &EventAnalyticsStandInSettings::dispatchSeconds);

namespace {
struct Report {
    std::string kind;
    std::string name;
    nlohmann::json params;
};
} // namespace

struct EventAnalyticsStandIn::State {
    explicit State(const EventAnalyticsStandInSettings& s) : settings(s), log(s.service) {}
    mutable std::mutex mutex;
    // Not changed after construction, which is why ScheduleDispatch and the log messages can read
    // it without the lock.
    EventAnalyticsStandInSettings settings;
    AnalyticsLog log;
    AnswerDispatcher dispatcher;
    bool activating = false;
    bool activated = false;
    bool failed = false;
    std::vector<Report> buffer;

    // Takes the whole buffer under the lock and writes it after the lock is released, so slow log
    // writing does not hold up threads that add reports. Before activation it returns with the
    // buffer untouched, which is what keeps early reports waiting.
    void Flush() {
        std::vector<Report> batch;
        {
            std::lock_guard lock(mutex);
            if (!activated) return;
            batch.swap(buffer);
        }
        for (const auto& r : batch) log.Write(r.kind, r.name, r.params);
    }

    void Add(Report report) {
        bool full = false;
        {
            std::lock_guard lock(mutex);
            if (failed) {
                engine::Log::Warning("Analytics stand-in " + settings.service + ": not started, \"" + report.name +
                                     "\" is dropped");
                return;
            }
            buffer.push_back(std::move(report));
            // Until activation the buffer may grow past bufferSize. A size of zero or less counts
            // as 1, so with bufferSize 0 the first report after the start gives 1 >= 1 and is
            // flushed; with 50 the fiftieth does it.
            full = activated && static_cast<int>(buffer.size()) >= std::max(1, settings.bufferSize);
        }
        // Flush locks the same non-recursive mutex, so it has to be called after the block above
        // has released it.
        if (full) Flush();
    }

    // Each run flushes and then books the next one, so the chain goes on until the dispatcher
    // stops or the state is gone.
    static void ScheduleDispatch(const std::shared_ptr<State>& self) {
        std::weak_ptr<State> weak = self;
        // Without a positive interval the work would book itself again with no pause.
        const double every = self->settings.dispatchSeconds > 0 ? self->settings.dispatchSeconds : 90.0;
        self->dispatcher.AfterOnMain(every, [weak]() {
            if (auto state = weak.lock()) {
                state->Flush();
                ScheduleDispatch(state);
            }
        });
    }
};

EventAnalyticsStandIn::EventAnalyticsStandIn(EventAnalyticsStandInSettings settings)
    : _state(std::make_shared<State>(settings)) {}

EventAnalyticsStandIn::~EventAnalyticsStandIn() {
    // Stopping first ends the timer chain; the flush after it then writes what is left. If the
    // start never succeeded, that flush writes nothing and the held reports go away with the
    // state.
    _state->dispatcher.Stop();
    _state->Flush();
}

void EventAnalyticsStandIn::Activate(const std::string& apiKey) {
    AnswerPlan plan;
    {
        std::lock_guard lock(_state->mutex);
        // Repeated calls are ignored while a start is pending or done. After a failed start both
        // flags are false, so another call tries again.
        if (_state->activating || _state->activated) return;
        _state->activating = true;
        plan = PlanAnswer(_state->settings.activate);
        if (apiKey.empty()) plan = AnswerPlan{0, false, false, "no API key"};
    }
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, plan]() {
        auto state = weak.lock();
        if (!state) return;
        size_t dropped = 0;
        {
            // The flags and the buffer change under one lock. A report added at the same moment is
            // either in the buffer and counted as dropped, or arrives later, sees failed and is
            // dropped by Add.
            std::lock_guard lock(state->mutex);
            state->activating = false;
            state->activated = plan.success;
            state->failed = !plan.success;
            if (!plan.success) {
                dropped = state->buffer.size();
                state->buffer.clear();
            }
        }
        if (!plan.success) {
            engine::Log::Error("Analytics stand-in " + state->settings.service + ": start failed (" + plan.error +
                               "), " + std::to_string(dropped) + " held reports dropped");
            return;
        }
        state->log.Write("start", "activated");
        State::ScheduleDispatch(state);
        // Reports held since before the start go out with the first batch, not at once.
    });
}

bool EventAnalyticsStandIn::IsActivated() const {
    std::lock_guard lock(_state->mutex);
    return _state->activated;
}

bool EventAnalyticsStandIn::ActivationFailed() const {
    std::lock_guard lock(_state->mutex);
    return _state->failed;
}

void EventAnalyticsStandIn::ReportEvent(const std::string& name) { _state->Add({"event", name, nullptr}); }

void EventAnalyticsStandIn::ReportEvent(const std::string& name, const nlohmann::json& parameters) {
    // Parameters that are not a JSON object become an empty object, so this overload passes an
    // object in every case, while the name-only one passes null.
    _state->Add({"event", name, parameters.is_object() ? parameters : nlohmann::json::object()});
}

void EventAnalyticsStandIn::ReportRevenue(const AnalyticsRevenue& r) {
    nlohmann::json params = {{"price", r.price},
                             {"currency", r.currency},
                             {"productId", r.productId},
                             {"quantity", r.quantity},
                             {"payload", r.payload},
                             {"receipt", {{"data", r.receiptData}, {"transactionId", r.transactionId}}}};
    _state->Add({"revenue", "revenue", std::move(params)});
}

void EventAnalyticsStandIn::SendEventsBuffer() { _state->Flush(); }

// The reference points into the state, so it must not be used after this object is destroyed.
const AnalyticsLog& EventAnalyticsStandIn::Log() const { return _state->log; }

int EventAnalyticsStandIn::Buffered() const {
    std::lock_guard lock(_state->mutex);
    return static_cast<int>(_state->buffer.size());
}

} // namespace engine
