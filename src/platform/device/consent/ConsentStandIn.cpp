/*
 * Simulates a consent service: initialisation, a first layer that ends with a choice, and consents
 * kept in a JSON file between runs. A request works out its plan under the State mutex, and the
 * dispatcher runs its ending on the main thread. That ending updates State and then hands the
 * caller's callback to State::Deliver, which passes it to the configured thread. Initialize has to
 * succeed before ShowFirstLayer opens a layer. Callbacks are handed over with the mutex released,
 * because delivering locks it again.
 */
#include "platform/device/consent/ConsentStandIn.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>

#include "platform/device/common/AnswerDispatcher.h"
#include "platform/device/common/DeviceFile.h"
#include "platform/device/common/Sha256.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(ConsentStandInSettings)
    .Field("initialize", &ConsentStandInSettings::initialize)
    .Field("countryCode", &ConsentStandInSettings::countryCode)
    .Field("regionCode", &ConsentStandInSettings::regionCode)
    .Field("bannerRequired", &ConsentStandInSettings::bannerRequired)
    .Field("services", &ConsentStandInSettings::services)
    .Field("playerChoice", &ConsentStandInSettings::playerChoice)
    .Field("player", &ConsentStandInSettings::player)
    .Field("clearUserData", &ConsentStandInSettings::clearUserData)
    .Field("callbacksOnWorkerThread", &ConsentStandInSettings::callbacksOnWorkerThread);

namespace {
constexpr const char* Tag = "Consent stand-in";
constexpr const char* FileName = "consent";

// The SDK's own time-outs cap how long a request may take.
StandInAnswer Capped(StandInAnswer answer, int timeoutMillis) {
    if (timeoutMillis > 0) {
        const float limit = static_cast<float>(timeoutMillis) / 1000.f;
        // The shorter limit wins: 30 seconds in the answer and 10000 ms in the options give
        // min(30, 10) = 10. An answer without a positive time-out takes the limit itself, and a
        // timeoutMillis of zero or less changes nothing.
        answer.timeoutSeconds = answer.timeoutSeconds > 0 ? std::min(answer.timeoutSeconds, limit) : limit;
    }
    return answer;
}

// One caller's pair of callbacks, held in State::waiting until the shared initialisation ends;
// then the one that fits the outcome is delivered.
struct PendingInit {
    std::function<void(const ConsentReadyStatus&)> onReady;
    std::function<void(const std::string&)> onError;
};
} // namespace

struct ConsentStandIn::State {
    mutable std::mutex mutex;
    ConsentStandInSettings settings;
    AnswerDispatcher dispatcher;
    ConsentOptions options;
    // Atomic because IsInitialized reads it without taking the mutex.
    std::atomic<bool> initialized{false};
    bool initializing = false;
    std::vector<PendingInit> waiting;
    // What the SDK keeps on the phone.
    bool answered = false;
    // Keyed by service name. A service without an entry is reported as not consented.
    std::map<std::string, bool> stored;
    std::string controllerId;
    // The first layer on screen.
    int layer = 0;
    // Ids start at 1 and go up with each layer, so 0 can mean that no layer is showing and a late
    // timer cannot match a newer layer.
    int nextLayer = 1;
    int layersShown = 0;
    std::function<void(const ConsentResponse&)> onResponse;
    std::thread::id callbackThread;

    void Load() {
        const nlohmann::json data = ReadDeviceFile(FileName, Tag);
        answered = data.value("answered", false);
        if (data.contains("controllerId") && data["controllerId"].is_string())
            controllerId = data["controllerId"].get<std::string>();
        // Entries that are not booleans are skipped, so one odd value does not cost the others.
        if (data.contains("consents") && data["consents"].is_object())
            for (auto it = data["consents"].begin(); it != data["consents"].end(); ++it)
                if (it.value().is_boolean()) stored[it.key()] = it.value().get<bool>();
    }
    // Lock held.
    void Save() const {
        // The result of the write is not used: if it fails, the choices still hold in memory for
        // this run.
        WriteDeviceFile(FileName, {{"answered", answered}, {"controllerId", controllerId}, {"consents", stored}}, Tag);
    }
    // Lock held.
    std::vector<ServiceConsent> Consents() const {
        std::vector<ServiceConsent> out;
        // Goes by the configured services, not by the stored entries. A stored name that is no
        // longer configured stays in the map but is not reported.
        for (const auto& name : settings.services) {
            ServiceConsent consent;
            // Taken from a digest of the name, so a service gets the same nine characters on every
            // run.
            consent.templateId = Sha256Hex(name).substr(0, 9);
            consent.name = name;
            auto it = stored.find(name);
            consent.status = it != stored.end() && it->second;
            out.push_back(consent);
        }
        return out;
    }
    // Lock held.
    ConsentReadyStatus Status() const {
        ConsentReadyStatus status;
        status.shouldCollectConsent = !answered;
        status.consents = Consents();
        status.location = {settings.countryCode, settings.regionCode, settings.bannerRequired};
        return status;
    }

    // Hands an answer to the caller on the configured thread, noting the thread it ran on.
    static void Deliver(const std::shared_ptr<State>& self, std::function<void()> answer) {
        std::weak_ptr<State> weak = self;
        // An answer may sit in the worker's queue for a while, so the weak pointer is tried when
        // it runs and the answer is skipped if the state has gone.
        self->dispatcher.Deliver([weak, answer = std::move(answer)]() {
            if (auto state = weak.lock()) {
                std::lock_guard lock(state->mutex);
                state->callbackThread = std::this_thread::get_id();
            } else {
                return;
            }
            answer();
        });
    }

    // Closes a layer for both the timer and Answer. Whichever comes first resets the layer, and
    // the other then finds that the id does not match. If layer 1 was answered early and layer 2
    // is open when the first timer fires, 2 != 1 and layer 2 stays open.
    static void EndLayer(const std::shared_ptr<State>& self, int id, ConsentInteraction choice) {
        ConsentResponse response;
        std::function<void(const ConsentResponse&)> handler;
        {
            std::lock_guard lock(self->mutex);
            if (self->layer != id || id == 0) return;
            self->layer = 0;
            handler = std::move(self->onResponse);
            // A moved-from std::function is left in an unspecified state, so it is emptied
            // explicitly.
            self->onResponse = nullptr;
            // Only these two choices overwrite the stored consents. Granular leaves them as they
            // are but still counts as an answer below, while NoInteraction saves nothing, so
            // consent is still to be collected.
            if (choice == ConsentInteraction::AcceptAll || choice == ConsentInteraction::DenyAll) {
                for (const auto& name : self->settings.services) self->stored[name] = choice == ConsentInteraction::AcceptAll;
            }
            if (choice != ConsentInteraction::NoInteraction) {
                self->answered = true;
                // The id is made with the first real answer and then kept until ClearUserData
                // empties it.
                if (self->controllerId.empty()) {
                    std::random_device device;
                    char buffer[32];
                    // Three characters of prefix, sixteen hex digits and the terminator make 20
                    // bytes, which fit in the 32.
                    std::snprintf(buffer, sizeof buffer, "SI-%08x%08x", device(), device());
                    self->controllerId = buffer;
                }
                self->Save();
            }
            // Filled in under the lock and after the update, so the response carries the consents
            // as they stand after this choice.
            response.userInteraction = choice;
            response.consents = self->Consents();
            response.controllerId = self->controllerId;
        }
        Log::Info(std::string(Tag) + ": the player left the first layer (" +
                  std::to_string(static_cast<int>(choice)) + ")");
        if (handler) Deliver(self, [handler, response] { handler(response); });
    }
};

ConsentStandIn::ConsentStandIn(ConsentStandInSettings settings) : _state(std::make_shared<State>()) {
    // The flag has to be read before the next line moves the settings away.
    _state->dispatcher.SetWorkerThread(settings.callbacksOnWorkerThread);
    _state->settings = std::move(settings);
    // Needs no lock, as nothing else can reach the state during construction.
    _state->Load();
}

ConsentStandIn::~ConsentStandIn() { _state->dispatcher.Stop(); }

bool ConsentStandIn::CallbacksOffMainThread() const { return _state->dispatcher.WorkerThread(); }

void ConsentStandIn::Configure(const ConsentOptions& options) {
    std::lock_guard lock(_state->mutex);
    _state->options = options;
}

void ConsentStandIn::Initialize(std::function<void(const ConsentReadyStatus&)> onReady,
                                std::function<void(const std::string&)> onError) {
    AnswerPlan plan;
    std::optional<ConsentReadyStatus> known;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->initialized) known = _state->Status();
    }
    if (known) { // initialised already: the status again, at once
        // With the worker thread off, this runs onReady before Initialize returns.
        State::Deliver(_state, [onReady, status = *known] {
            if (onReady) onReady(status);
        });
        return;
    }
    {
        std::lock_guard lock(_state->mutex);
        // Added before the initializing check, so a caller that arrives during a running
        // initialisation still gets its result.
        _state->waiting.push_back({std::move(onReady), std::move(onError)});
        if (_state->initializing) return; // one initialisation answers every caller
        _state->initializing = true;
        plan = PlanAnswer(Capped(_state->settings.initialize, _state->options.initTimeoutMillis));
        // A missing settings id turns the answer into a failure but keeps the planned delay. A
        // plan that times out keeps its own error text.
        if (_state->options.settingsId.empty() && !plan.timedOut) {
            plan.success = false;
            plan.error = "the settings id is missing";
        }
    }
    Log::Info(std::string(Tag) + ": initialising");
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, plan] {
        auto state = weak.lock();
        if (!state) return;
        std::vector<PendingInit> waiting;
        ConsentReadyStatus status;
        {
            // The list is emptied and initializing reset under one lock. A caller that comes later
            // is therefore not left in a list that has already been answered; it gets the known
            // status or starts a new run.
            std::lock_guard lock(state->mutex);
            state->initializing = false;
            state->initialized = plan.success;
            waiting.swap(state->waiting);
            status = state->Status();
        }
        if (plan.success)
            Log::Info(std::string(Tag) + ": initialised");
        else
            Log::Warning(std::string(Tag) + ": initialisation failed: " + plan.error);
        for (auto& w : waiting) {
            if (plan.success)
                State::Deliver(state, [onReady = w.onReady, status] {
                    if (onReady) onReady(status);
                });
            else
                State::Deliver(state, [onError = w.onError, error = plan.error] {
                    if (onError) onError(error);
                });
        }
    });
}

bool ConsentStandIn::IsInitialized() const { return _state->initialized; }

void ConsentStandIn::ShowFirstLayer(std::function<void(const ConsentResponse&)> onResponse) {
    int id = 0;
    AnswerPlan plan;
    ConsentInteraction choice = ConsentInteraction::NoInteraction;
    std::optional<ConsentResponse> refused;
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->initialized || _state->layer != 0) {
            Log::Warning(std::string(Tag) + (_state->initialized ? ": a consent layer is already showing"
                                                                  : ": the SDK is not initialised; no layer shows"));
            // The response keeps its default of NoInteraction and adds the current consents, so
            // the caller still gets an answer instead of waiting for a layer that will not open.
            refused.emplace();
            refused->consents = _state->Consents();
            refused->controllerId = _state->controllerId;
        }
    }
    if (refused) { // left at once without interaction
        State::Deliver(_state, [onResponse, response = *refused] {
            if (onResponse) onResponse(response);
        });
        return;
    }
    {
        std::lock_guard lock(_state->mutex);
        // The first layer gets id 1 and leaves nextLayer at 2. The id is captured by the timer
        // below to identify the layer it belongs to.
        id = _state->layer = _state->nextLayer++;
        ++_state->layersShown;
        _state->onResponse = std::move(onResponse);
        plan = PlanAnswer(_state->settings.player);
        // Only 0 (AcceptAll) and 1 (DenyAll) are taken over. Any other value, or a plan that fails
        // or times out, ends the layer with NoInteraction.
        const int configured = _state->settings.playerChoice;
        if (plan.success && (configured == static_cast<int>(ConsentInteraction::AcceptAll) ||
                             configured == static_cast<int>(ConsentInteraction::DenyAll)))
            choice = static_cast<ConsentInteraction>(configured);
    }
    Log::Info(std::string(Tag) + ": first layer shown");
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, id, choice] {
        if (auto state = weak.lock()) State::EndLayer(state, id, choice);
    });
}

void ConsentStandIn::ClearUserData(std::function<void()> onSuccess, std::function<void(const std::string&)> onError) {
    AnswerPlan plan;
    {
        std::lock_guard lock(_state->mutex);
        plan = PlanAnswer(Capped(_state->settings.clearUserData, _state->options.requestTimeoutMillis));
    }
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, plan, onSuccess = std::move(onSuccess),
                                                  onError = std::move(onError)] {
        auto state = weak.lock();
        if (!state) return;
        if (!plan.success) {
            Log::Warning(std::string(Tag) + ": clearing the user data failed: " + plan.error);
            State::Deliver(state, [onError, error = plan.error] {
                if (onError) onError(error);
            });
            return;
        }
        {
            // Memory and file are cleared under the lock that EndLayer holds while saving, so a
            // choice made at the same time comes wholly before or wholly after. The initialized
            // flag stays set, so no new Initialize is needed.
            std::lock_guard lock(state->mutex);
            state->answered = false;
            state->stored.clear();
            state->controllerId.clear();
            DeleteDeviceFile(FileName);
        }
        Log::Info(std::string(Tag) + ": user data cleared");
        State::Deliver(state, [onSuccess] {
            if (onSuccess) onSuccess();
        });
    });
}

// Requests already planned keep their delay and outcome. The thread setting also reaches those,
// because the dispatcher reads it only when an answer is delivered.
void ConsentStandIn::SetSettings(ConsentStandInSettings settings) {
    _state->dispatcher.SetWorkerThread(settings.callbacksOnWorkerThread);
    std::lock_guard lock(_state->mutex);
    _state->settings = std::move(settings);
}

ConsentStandInSettings ConsentStandIn::Settings() const {
    std::lock_guard lock(_state->mutex);
    return _state->settings;
}

bool ConsentStandIn::LayerShowing() const {
    std::lock_guard lock(_state->mutex);
    return _state->layer != 0;
}

int ConsentStandIn::LayersShown() const {
    std::lock_guard lock(_state->mutex);
    return _state->layersShown;
}

bool ConsentStandIn::Answer(ConsentInteraction choice) {
    int id;
    {
        std::lock_guard lock(_state->mutex);
        id = _state->layer;
    }
    if (id == 0) return false;
    // Called without the lock, which EndLayer takes itself. With the worker thread off, the
    // response callback runs before Answer returns; the layer's timer later finds nothing to
    // close.
    State::EndLayer(_state, id, choice);
    return true;
}

ConsentOptions ConsentStandIn::Options() const {
    std::lock_guard lock(_state->mutex);
    return _state->options;
}

// Gives one entry for each configured service, with false for those that have no stored choice.
std::vector<ServiceConsent> ConsentStandIn::StoredConsents() const {
    std::lock_guard lock(_state->mutex);
    return _state->Consents();
}

// Holds the default id, which stands for no thread, until a first answer has been delivered.
std::thread::id ConsentStandIn::CallbackThread() const {
    std::lock_guard lock(_state->mutex);
    return _state->callbackThread;
}

} // namespace engine
