/*
 * Simulates an SDK start and records app activations. Init plans an outcome, and the dispatcher
 * runs the answer after the planned delay; the answer sets the initialized flag first and then
 * calls the caller's callback. ActivateApp reads that flag and writes to the log only when it is
 * set, so a successful Init has to come first.
 */
#include "platform/device/analytics/SocialStandIn.h"

#include <mutex>

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(SocialStandInSettings)
    .Field("service", &SocialStandInSettings::service)
    .Field("init", &SocialStandInSettings::init);

struct SocialStandIn::State {
    explicit State(const SocialStandInSettings& s) : settings(s), log(s.service) {}
    mutable std::mutex mutex;
    SocialStandInSettings settings;
    AnalyticsLog log;
    AnswerDispatcher dispatcher;
    bool initialized = false;
};

SocialStandIn::SocialStandIn(SocialStandInSettings settings) : _state(std::make_shared<State>(settings)) {}

// An Init still waiting at this point is dropped, and its callback is not called.
SocialStandIn::~SocialStandIn() { _state->dispatcher.Stop(); }

bool SocialStandIn::IsInitialized() const {
    std::lock_guard lock(_state->mutex);
    return _state->initialized;
}

void SocialStandIn::Init(std::function<void()> onInitComplete) {
    const AnswerPlan plan = PlanAnswer(_state->settings.init);
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.After(plan.seconds, [weak, plan, done = std::move(onInitComplete)]() {
        auto state = weak.lock();
        if (!state) return;
        {
            std::lock_guard lock(state->mutex);
            // A success is kept: if a second Init fails, initialized stays true.
            state->initialized = state->initialized || plan.success;
        }
        if (!plan.success) engine::Log::Warning("Social stand-in: initialisation failed: " + plan.error);
        // Called with the lock released, because a callback that asks IsInitialized for the
        // outcome locks the same mutex.
        if (done) done();
    });
}

void SocialStandIn::ActivateApp() {
    if (!IsInitialized()) {
        engine::Log::Warning("Social stand-in: app activation before initialisation, dropped");
        return;
    }
    _state->log.Write("event", "activate_app");
}

const AnalyticsLog& SocialStandIn::Log() const { return _state->log; }

} // namespace engine
