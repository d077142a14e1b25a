/*
 * Plays the device's small services from settings instead of real hardware. Reachability, identity
 * and cloud services each keep their data in a shared state that also owns an AnswerDispatcher; a
 * call plans its answer, queues a callback there, and the callback reaches the state through a
 * weak pointer, so a queued answer neither keeps the state alive nor touches it after it is gone.
 * Their destructors stop the dispatcher before letting the state go. The URL opener needs none of
 * this and answers within the call.
 */
#include "platform/device/system/SystemStandIns.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "platform/device/common/AnswerDispatcher.h"
#include "platform/device/common/DeviceFile.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/SystemInfo.h"

namespace engine {

QV_REFLECT_RECORD(ReachabilityChange)
    .Field("atSeconds", &ReachabilityChange::atSeconds)
    .Field("reachability", &ReachabilityChange::reachability);
QV_REFLECT_RECORD(ReachabilityStandInSettings)
    .Field("start", &ReachabilityStandInSettings::start)
    .Field("schedule", &ReachabilityStandInSettings::schedule);
QV_REFLECT_RECORD(UrlOpenerStandInSettings).Field("handledSchemes", &UrlOpenerStandInSettings::handledSchemes);
QV_REFLECT_RECORD(IdentityStandInSettings)
    .Field("locale", &IdentityStandInSettings::locale)
    .Field("advertisingId", &IdentityStandInSettings::advertisingId)
    .Field("limitAdTracking", &IdentityStandInSettings::limitAdTracking);
QV_REFLECT_RECORD(CloudServicesStandInSettings).Field("initialize", &CloudServicesStandInSettings::initialize);

namespace {
// Maps the integer from content to the enum by comparing with each known value, so a number
// outside the enum is never cast. For example, 7 logs an error and reads as NotReachable.
NetworkReachability ReachabilityFrom(int value) {
    if (value == static_cast<int>(NetworkReachability::ReachableViaCarrierDataNetwork))
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (value == static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork))
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (value != static_cast<int>(NetworkReachability::NotReachable))
        Log::Error("Reachability stand-in: " + std::to_string(value) + " is no reachability; reading it as none");
    return NetworkReachability::NotReachable;
}
} // namespace

// ---- reachability ----

struct ReachabilityStandIn::State {
    // A plain field without a lock: the scheduled changes write it on the main thread, so Current
    // and Set belong there too.
    NetworkReachability current = NetworkReachability::NotReachable;
    AnswerDispatcher dispatcher;
};

ReachabilityStandIn::ReachabilityStandIn(ReachabilityStandInSettings settings) : _state(std::make_shared<State>()) {
    _state->current = ReachabilityFrom(settings.start);
    std::weak_ptr<State> weak = _state;
    // Each change becomes its own timer counted from construction, not from the change before it:
    // entries at 10 and 30 fire 10 and 30 seconds after the start. A negative time is raised to 0.
    // A value given to Set lasts only until the next scheduled change overwrites it.
    for (const auto& change : settings.schedule) {
        const NetworkReachability value = ReachabilityFrom(change.reachability);
        _state->dispatcher.AfterOnMain(std::max(0.f, change.atSeconds), [weak, value] {
            if (auto state = weak.lock()) state->current = value;
        });
    }
}

ReachabilityStandIn::~ReachabilityStandIn() { _state->dispatcher.Stop(); }

NetworkReachability ReachabilityStandIn::Current() const { return _state->current; }

void ReachabilityStandIn::Set(NetworkReachability value) { _state->current = value; }

// ---- URL opener ----

UrlOpenerStandIn::UrlOpenerStandIn(UrlOpenerStandInSettings settings) : _settings(std::move(settings)) {}

// Checks run from the general to the specific, and the first that fails logs its reason and
// returns false. Only an address that passes them all is recorded in _opened.
bool UrlOpenerStandIn::Open(const std::string& url) {
    auto refuse = [&](const std::string& why) {
        Log::Warning("URL stand-in: cannot open \"" + url + "\": " + why);
        return false;
    };
    if (url.empty()) return refuse("the address is empty");
    // Reading the characters as unsigned keeps UTF-8 bytes above 0x7f from turning negative and
    // being taken for control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return refuse("the address holds blanks or control characters");
    // A scheme needs a colon after at least one character and must begin with a letter, so ":x",
    // "1a:x" and "page.html" are all refused here.
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return refuse("the address has no scheme");
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return refuse("the address has no scheme");
        scheme += static_cast<char>(std::tolower(c));
    }
    bool handled = false;
    for (const auto& s : _settings.handledSchemes) handled = handled || s == scheme;
    if (!handled) return refuse("no application handles \"" + scheme + "\"");
    if ((scheme == "http" || scheme == "https") &&
        (url.compare(colon, 3, "://") != 0 || url.size() <= colon + 3 || url[colon + 3] == '/'))
        return refuse("the web address has no host");
    Log::Info("URL stand-in: opening " + url);
    _opened.push_back(url);
    return true;
}

// ---- identity ----

struct IdentityStandIn::State {
    IdentityStandInSettings settings;
    AnswerDispatcher dispatcher;

    // Reads the device file at every call and keeps no copy in memory, which is why a reset shows
    // in the next answer. A missing entry, or one that is not a string, leads to a new id.
    std::string AdvertisingId() {
        const nlohmann::json data = ReadDeviceFile("identity", "Identity stand-in");
        if (data.contains("advertisingId") && data["advertisingId"].is_string()) {
            std::string id = data["advertisingId"].get<std::string>();
            // 36 is the length of 32 hex digits and four dashes; the characters themselves are not
            // checked.
            if (id.size() == 36) return id;
            Log::Error("Identity stand-in: the stored advertising id is malformed; making a new one");
        }
        return NewAdvertisingId();
    }
    // Builds a random version 4 UUID and stores it over the previous one before returning it.
    static std::string NewAdvertisingId() {
        std::random_device device;
        std::mt19937_64 random(device());
        const std::uint64_t high = random(), low = random();
        char buffer[40];
        // The literal 4 is the version digit. The fourth group keeps 14 random bits and sets the
        // top two to binary 10, so it runs from 8000 to bfff: ffff is masked to 3fff and becomes
        // bfff. The text takes 36 characters plus the terminator, which fits the buffer.
        std::snprintf(buffer, sizeof buffer, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                      static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0x0fff),
                      static_cast<unsigned>(0x8000 | (low >> 48 & 0x3fff)),
                      static_cast<unsigned long long>(low & 0xffffffffffffULL));
        WriteDeviceFile("identity", {{"advertisingId", buffer}}, "Identity stand-in");
        return buffer;
    }
};

IdentityStandIn::IdentityStandIn(IdentityStandInSettings settings) : _state(std::make_shared<State>()) {
    _state->settings = std::move(settings);
}

IdentityStandIn::~IdentityStandIn() { _state->dispatcher.Stop(); }

std::string IdentityStandIn::Locale() const {
    return _state->settings.locale.empty() ? SystemInfo::deviceLocale() : _state->settings.locale;
}

void IdentityStandIn::RequestAdvertisingId(
    std::function<void(bool, const AdvertisingIdInfo&, const std::string&)> done) {
    // Delay and outcome are fixed at the time of the request, while limitAdTracking is read when
    // the answer is delivered. A SetSettings in between therefore changes only the latter.
    const AnswerPlan plan = PlanAnswer(_state->settings.advertisingId);
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.After(plan.seconds, [weak, plan, done = std::move(done)] {
        auto state = weak.lock();
        if (!state || !done) return;
        AdvertisingIdInfo info;
        if (!plan.success) {
            Log::Warning("Identity stand-in: the advertising id is unavailable: " + plan.error);
            done(false, info, plan.error);
            return;
        }
        info.limitAdTracking = state->settings.limitAdTracking;
        // With tracking limited the device file is neither read nor written, so the stored id
        // comes back once the limit is lifted.
        info.id = info.limitAdTracking ? "00000000-0000-0000-0000-000000000000" : state->AdvertisingId();
        done(true, info, "");
    });
}

void IdentityStandIn::ResetAdvertisingId() { State::NewAdvertisingId(); }

void IdentityStandIn::SetSettings(IdentityStandInSettings settings) { _state->settings = std::move(settings); }

// ---- cloud services ----

struct CloudServicesStandIn::Core {
    CloudServicesStandInSettings settings;
    AnswerDispatcher dispatcher;
    CloudServicesState state = CloudServicesState::Uninitialized;
    std::string environment;
    // Callers who asked while a start was under way, the one who began it included; all get the
    // same result.
    std::vector<std::function<void(bool, const std::string&)>> waiting;
};

CloudServicesStandIn::CloudServicesStandIn(CloudServicesStandInSettings settings) : _core(std::make_shared<Core>()) {
    _core->settings = std::move(settings);
}

CloudServicesStandIn::~CloudServicesStandIn() { _core->dispatcher.Stop(); }

// Goes by the current state: started answers success, starting joins the waiting callers, and
// otherwise a new start begins. The options count only in that last case, so a later caller's
// environment name is ignored.
void CloudServicesStandIn::Initialize(const CloudServicesOptions& options,
                                      std::function<void(bool, const std::string&)> done) {
    // Sends even an immediate answer through the dispatcher, like the delayed ones. It moves done
    // away, so it can be used once per call and must be followed by a return.
    auto answerNow = [&](bool success, std::string error) {
        _core->dispatcher.After(0, [done = std::move(done), success, error = std::move(error)] {
            if (done) done(success, error);
        });
    };
    if (_core->state == CloudServicesState::Initialized) return answerNow(true, "");
    if (_core->state == CloudServicesState::Initializing) {
        _core->waiting.push_back(std::move(done));
        return;
    }
    if (options.environmentName.empty()) {
        Log::Warning("Cloud services stand-in: refused to start without an environment name");
        return answerNow(false, "the environment name is empty");
    }
    _core->state = CloudServicesState::Initializing;
    _core->environment = options.environmentName;
    _core->waiting.push_back(std::move(done));
    const AnswerPlan plan = PlanAnswer(_core->settings.initialize);
    Log::Info("Cloud services stand-in: starting in \"" + options.environmentName + "\"");
    std::weak_ptr<Core> weak = _core;
    _core->dispatcher.After(plan.seconds, [weak, plan] {
        auto core = weak.lock();
        if (!core) return;
        // A failed start goes back to Uninitialized, so the next Initialize can try again. The
        // state is set before the callbacks run, so they already see the result.
        core->state = plan.success ? CloudServicesState::Initialized : CloudServicesState::Uninitialized;
        if (plan.success)
            Log::Info("Cloud services stand-in: started");
        else
            Log::Warning("Cloud services stand-in: the start failed: " + plan.error);
        // The list is taken out first because a callback may call Initialize again, which after a
        // failure adds to core->waiting; looping over that vector directly would then invalidate
        // the iteration.
        auto waiting = std::move(core->waiting);
        core->waiting.clear();
        for (auto& w : waiting)
            if (w) w(plan.success, plan.error);
    });
}

CloudServicesState CloudServicesStandIn::State() const { return _core->state; }

// Holds the name from the last accepted start, even while it is still running or after it failed.
std::string CloudServicesStandIn::EnvironmentName() const { return _core->environment; }

void CloudServicesStandIn::SetSettings(CloudServicesStandInSettings settings) { _core->settings = std::move(settings); }

} // namespace engine
