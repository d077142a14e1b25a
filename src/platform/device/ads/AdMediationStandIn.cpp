/*
 * Plays the part of an ad SDK with timers and scripted outcomes. A request is checked against the
 * shared State under its mutex, gets an AnswerPlan (delay and outcome) from the settings, and is
 * finished by a dispatcher task that updates State and sends notices through Notify. A full-screen
 * ad needs a finished load, then runs from Show to EndShow, one at a time; banners reload
 * themselves on a timer. Delayed work holds State weakly, so it does nothing once the owner is
 * gone. The mutex is not recursive: release it before calling a helper that locks.
 */
#include "platform/device/ads/AdMediationStandIn.h"

#include <cstdio>

#include "platform/device/ads/AdPlaceholderView.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tasks/MainThread.h"

namespace engine {

// Each settings field is registered under its own member name. A field added to the struct stays
// unknown to reflection until it gets an entry here.
QV_REFLECT_RECORD(AdMediationStandInSettings)
    .Field("initialize", &AdMediationStandInSettings::initialize)
    .Field("countryCode", &AdMediationStandInSettings::countryCode)
    .Field("load", &AdMediationStandInSettings::load)
    .Field("bannerLoad", &AdMediationStandInSettings::bannerLoad)
    .Field("display", &AdMediationStandInSettings::display)
    .Field("interstitialSeconds", &AdMediationStandInSettings::interstitialSeconds)
    .Field("rewardedSeconds", &AdMediationStandInSettings::rewardedSeconds)
    .Field("rewardedClosedEarly", &AdMediationStandInSettings::rewardedClosedEarly)
    .Field("playerClicks", &AdMediationStandInSettings::playerClicks)
    .Field("revenue", &AdMediationStandInSettings::revenue)
    .Field("networkName", &AdMediationStandInSettings::networkName)
    .Field("bannerHeight", &AdMediationStandInSettings::bannerHeight)
    .Field("callbacksOnWorkerThread", &AdMediationStandInSettings::callbacksOnWorkerThread);

namespace {
constexpr int ErrorNotInitialized = -5601;
constexpr int ErrorNoFill = 204;
// Used for loads and shows alike when the planned answer timed out. Other planned failures get
// ErrorNoFill for a load and ErrorDisplay for a show.
constexpr int ErrorTimedOut = -1001;
constexpr int ErrorNotReady = -24;
constexpr int ErrorAlreadyShowing = -23;
constexpr int ErrorDisplay = -4205;
constexpr int ErrorBadUnit = -5603;

const char* KindName(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new kind is not handled.
    return "ad";
}

// Load progress of one ad unit. The two flags are never true together: a load starts only when the
// unit is not ready, and its answer clears loading as it sets ready.
struct UnitState {
    bool loading = false;
    bool ready = false;
};

// The full-screen ad in progress. It exists from the accepted show request until the close or a
// failed display; displayed tells the wait before the placeholder from the time it is up.
struct ShowState {
    int id = 0;
    AdInfo info;
    bool displayed = false;
};
} // namespace

struct AdMediationStandIn::State {
    mutable std::mutex mutex;
    AdMediationStandInSettings settings;
    Listener listener;
    AnswerDispatcher dispatcher;
    bool consent = false;
    std::string sdkKey;
    bool initializing = false;
    bool initialized = false;
    AdSdkConfiguration configuration;
    // Keyed by kind and ad unit id, so the same id used for an interstitial and a rewarded ad has
    // two separate load states.
    std::map<std::pair<int, std::string>, UnitState> units;
    // One slot for both full-screen kinds: while it is filled, any further show is refused.
    std::optional<ShowState> show;
    int nextShowId = 1;
    AdOverlay overlay;
    Ref<GameObject> placeholder; // main thread only
    std::map<std::string, BannerView> banners;
    // Raised by each CreateBanner. A refresh timer remembers the value it was scheduled with and
    // gives up when it no longer matches.
    std::map<std::string, int> bannerGeneration;
    int debuggerShown = 0;

    AdInfo InfoFor(AdKind kind, const std::string& unit, const std::string& placement) const {
        AdInfo info;
        info.kind = kind;
        info.adUnitIdentifier = unit;
        info.placement = placement;
        info.networkName = settings.networkName;
        info.revenue = settings.revenue;
        return info;
    }

    // Sends one notice to the listener's handler, on the thread the settings choose. The handler
    // is read when the notice runs, so a listener replaced meanwhile gets it.
    template <typename Member, typename... Args>
    static void Notify(const std::shared_ptr<State>& self, Member member, Args... args) {
        // The arguments are captured by value because the notice may run after the caller's locals
        // are gone, and State is held weakly so that a waiting notice does not prolong its life.
        std::weak_ptr<State> weak = self;
        self->dispatcher.Deliver([weak, member, args...]() {
            auto state = weak.lock();
            if (!state) return;
            std::function handler = [&] {
                std::lock_guard lock(state->mutex);
                return state->listener.*member;
            }();
            if (handler) handler(args...);
        });
    }
};

AdMediationStandIn::AdMediationStandIn(AdMediationStandInSettings settings) : _state(std::make_shared<State>()) {
    // The thread choice is read before the settings are moved from. It lives in the dispatcher as
    // well as in the settings, so both are written here and in SetSettings.
    _state->dispatcher.SetWorkerThread(settings.callbacksOnWorkerThread);
    _state->settings = std::move(settings);
}

AdMediationStandIn::~AdMediationStandIn() {
    _state->dispatcher.Stop();
    // The view is taken out of State under the lock but hidden after it is released. The posted
    // task owns its own reference and does not touch State, which may no longer exist when it
    // runs.
    Ref<GameObject> view;
    {
        std::lock_guard lock(_state->mutex);
        view = _state->placeholder;
        _state->placeholder = {};
    }
    if (!view) return;
    // Scene objects are the main thread's; a network dropped from its worker callback hands
    // the placeholder over.
    if (_state->dispatcher.OnMainThread())
        AdPlaceholderView::Hide(view);
    else
        MainThread::Post([view]() mutable { AdPlaceholderView::Hide(view); });
}

void AdMediationStandIn::SetListener(Listener listener) {
    std::lock_guard lock(_state->mutex);
    _state->listener = std::move(listener);
}

bool AdMediationStandIn::CallbacksOffMainThread() const { return _state->dispatcher.WorkerThread(); }

void AdMediationStandIn::SetHasUserConsent(bool consent) {
    std::lock_guard lock(_state->mutex);
    _state->consent = consent;
}

void AdMediationStandIn::SetSdkKey(const std::string& key) {
    std::lock_guard lock(_state->mutex);
    _state->sdkKey = key;
}

void AdMediationStandIn::InitializeSdk() {
    AnswerPlan plan;
    {
        std::lock_guard lock(_state->mutex);
        // A repeated call during or after a successful start is ignored and brings no second
        // notice. After a failed start both flags are false, so the SDK can be started again.
        if (_state->initializing || _state->initialized) return; // the SDK starts once
        _state->initializing = true;
        plan = PlanAnswer(_state->settings.initialize);
        // A missing key turns a planned success into a failure but keeps the planned delay. A
        // failure that was scripted anyway keeps its own error text.
        if (_state->sdkKey.empty() && plan.success) {
            plan.success = false;
            plan.error = "no SDK key was set";
        }
    }
    Log::Info("Ad stand-in: starting the SDK");
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, plan]() {
        auto state = weak.lock();
        if (!state) return;
        AdSdkConfiguration configuration;
        {
            // The flags and the configuration change under one lock and before the notice goes
            // out, so a handler that asks IsInitialized or Configuration sees the result it is
            // being told about.
            std::lock_guard lock(state->mutex);
            state->initializing = false;
            state->initialized = plan.success;
            configuration.isSuccessfullyInitialized = plan.success;
            configuration.countryCode = state->settings.countryCode;
            configuration.error = plan.error;
            state->configuration = configuration;
        }
        if (plan.success)
            Log::Info("Ad stand-in: SDK initialised");
        else
            Log::Warning("Ad stand-in: SDK start failed: " + plan.error);
        State::Notify(state, &Listener::onSdkInitialized, configuration);
    });
}

bool AdMediationStandIn::IsInitialized() const {
    std::lock_guard lock(_state->mutex);
    return _state->initialized;
}

AdSdkConfiguration AdMediationStandIn::Configuration() const {
    // Holds default values until the first start has been answered; a failed start also fills it
    // in, with the error text.
    std::lock_guard lock(_state->mutex);
    return _state->configuration;
}

namespace {
using State = AdMediationStandIn::State;
using Listener = IAdMediation::Listener;
// Free functions on the shared State rather than members, so that timers and placeholder callbacks
// can run them with only a State in hand. They are declared here because they are used before
// their definitions. Each takes the mutex itself.
void LoadUnit(const std::shared_ptr<State>& self, AdKind kind, const std::string& adUnit);
void EndShow(const std::shared_ptr<State>& state, int id, bool watchedToEnd);
void ClickShow(const std::shared_ptr<State>& state);
} // namespace

void AdMediationStandIn::Load(AdKind kind, const std::string& adUnit) { LoadUnit(_state, kind, adUnit); }

namespace {
void LoadUnit(const std::shared_ptr<State>& _state, AdKind kind, const std::string& adUnit) {
    std::weak_ptr<State> weak = _state;
    std::optional<AdError> refused;
    AnswerPlan plan;
    {
        std::lock_guard lock(_state->mutex);
        // Creates the entry on first use. The checks below go in order: an SDK that has not
        // started is reported even when the ad unit id is empty too.
        UnitState& unit = _state->units[{static_cast<int>(kind), adUnit}];
        if (!_state->initialized)
            refused = AdError{ErrorNotInitialized, "the SDK is not initialised"};
        else if (adUnit.empty())
            refused = AdError{ErrorBadUnit, "the ad unit id is empty"};
        else if (unit.loading)
            return; // one load at a time per unit; its answer covers this request
        else if (unit.ready) {
            // Already loaded: the SDK answers at once with the ad it holds.
            AdInfo info = _state->InfoFor(kind, adUnit, "");
            State::Notify(_state, &Listener::onAdLoaded, info);
            return;
        } else {
            // Set under the same lock as the checks, so two threads asking for the same unit
            // cannot both start a load.
            unit.loading = true;
            plan = PlanAnswer(kind == AdKind::Banner ? _state->settings.bannerLoad : _state->settings.load);
        }
    }
    if (refused) {
        // A refusal also reaches the listener as a notice through the dispatcher; the caller gets
        // no return value to check.
        _state->dispatcher.AfterOnMain(0, [weak, kind, adUnit, error = *refused]() {
            if (auto state = weak.lock()) State::Notify(state, &Listener::onAdLoadFailed, kind, adUnit, error);
        });
        return;
    }
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, kind, adUnit, plan]() {
        auto state = weak.lock();
        if (!state) return;
        AdInfo info;
        int refresh = 0;
        bool bannerVisible = false;
        {
            std::lock_guard lock(state->mutex);
            // The unit is looked up again because the lock was released during the delay. Clearing
            // loading on failure as well as success is what lets a failed unit be loaded again.
            UnitState& unit = state->units[{static_cast<int>(kind), adUnit}];
            unit.loading = false;
            unit.ready = plan.success;
            info = state->InfoFor(kind, adUnit, "");
            if (kind == AdKind::Banner) {
                auto it = state->banners.find(adUnit);
                if (it == state->banners.end()) return; // destroyed meanwhile
                // Stays true once a load has succeeded: a failed refresh leaves the earlier banner
                // in place.
                it->second.loaded = plan.success || it->second.loaded;
                bannerVisible = it->second.visible;
                info.placement = it->second.placement;
                auto rate = it->second.extraParameters.find("ad_refresh_seconds");
                // Read at each answer, so a changed parameter counts from the next refresh on.
                // atoi gives 0 for text that is not a number, which falls back to the default
                // interval below.
                if (rate != it->second.extraParameters.end()) refresh = std::atoi(rate->second.c_str());
            }
        }
        if (plan.success) {
            Log::Info(std::string("Ad stand-in: ") + KindName(kind) + " loaded for " + adUnit);
            State::Notify(state, &Listener::onAdLoaded, info);
            // Only a banner visible when its load completes reports revenue. ShowBanner sends no
            // such notice itself.
            if (bannerVisible) State::Notify(state, &Listener::onAdRevenuePaid, info);
        } else {
            Log::Info(std::string("Ad stand-in: ") + KindName(kind) + " load failed for " + adUnit + ": " + plan.error);
            AdError error{plan.timedOut ? ErrorTimedOut : ErrorNoFill, plan.error};
            State::Notify(state, &Listener::onAdLoadFailed, kind, adUnit, error);
        }
        // A banner refreshes itself: the next banner loads after the refresh time.
        if (kind == AdKind::Banner) {
            // A parameter of "10" gives 10 s; a missing, zero or negative one gives 30 s. The wait
            // starts at the load's answer, whether it succeeded or failed: with loads of 2 s and
            // the 30 s default, answers come about 2, 34 and 66 s after creation.
            const double next = refresh > 0 ? refresh : 30.0;
            int generation;
            {
                std::lock_guard lock(state->mutex);
                generation = state->bannerGeneration[adUnit];
                // Without this the refresh would find the unit ready, and LoadUnit would answer at
                // once with the old ad and schedule no further timer, which would end the
                // refreshing.
                state->units[{static_cast<int>(kind), adUnit}].ready = false;
            }
            std::weak_ptr<State> again = state;
            state->dispatcher.AfterOnMain(next, [again, adUnit, generation]() {
                auto s = again.lock();
                if (!s) return;
                {
                    std::lock_guard lock(s->mutex);
                    // A CreateBanner since this timer was set has raised the generation and
                    // started its own load, so this timer stops instead of adding a second one.
                    if (s->bannerGeneration[adUnit] != generation || !s->banners.count(adUnit)) return;
                }
                LoadUnit(s, AdKind::Banner, adUnit);
            });
        }
    });
}
} // namespace

void AdMediationStandIn::LoadInterstitial(const std::string& adUnit) { Load(AdKind::Interstitial, adUnit); }
void AdMediationStandIn::LoadRewardedAd(const std::string& adUnit) { Load(AdKind::Rewarded, adUnit); }

bool AdMediationStandIn::IsInterstitialReady(const std::string& adUnit) const {
    std::lock_guard lock(_state->mutex);
    // Uses find rather than the index operator, so asking about an unknown unit adds no entry. The
    // answer turns false as soon as a show is accepted, before the ad is on screen.
    auto it = _state->units.find({static_cast<int>(AdKind::Interstitial), adUnit});
    return it != _state->units.end() && it->second.ready;
}

bool AdMediationStandIn::IsRewardedAdReady(const std::string& adUnit) const {
    std::lock_guard lock(_state->mutex);
    auto it = _state->units.find({static_cast<int>(AdKind::Rewarded), adUnit});
    return it != _state->units.end() && it->second.ready;
}

void AdMediationStandIn::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    Show(AdKind::Interstitial, adUnit, placement);
}
void AdMediationStandIn::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    Show(AdKind::Rewarded, adUnit, placement);
}

namespace {
std::string OverlayText(AdKind kind, const std::string& placement, float seconds) {
    char buffer[160];
    // For a rewarded ad of 15 s with placement "shop" this gives: Rewarded video (placement
    // "shop"): reward in 15 s. snprintf cuts longer text at 159 characters, so a long placement
    // cannot overrun the buffer.
    std::snprintf(buffer, sizeof buffer, "%s (placement \"%s\"): %s in %.0f s",
                  kind == AdKind::Rewarded ? "Rewarded video" : "Interstitial ad", placement.c_str(),
                  kind == AdKind::Rewarded ? "reward" : "closes", static_cast<double>(seconds));
    return buffer;
}
} // namespace

void AdMediationStandIn::Show(AdKind kind, const std::string& adUnit, const std::string& placement) {
    std::weak_ptr<State> weak = _state;
    AdInfo info;
    std::optional<AdError> refused;
    AnswerPlan plan;
    int id = 0;
    {
        std::lock_guard lock(_state->mutex);
        info = _state->InfoFor(kind, adUnit, placement);
        UnitState& unit = _state->units[{static_cast<int>(kind), adUnit}];
        // The slot is taken from the request on, so a second show is refused even during the delay
        // before the first appears. That refusal leaves the second unit's loaded ad ready for
        // later.
        if (_state->show)
            refused = AdError{ErrorAlreadyShowing, "another ad is on screen"};
        else if (!unit.ready)
            refused = AdError{ErrorNotReady, "no ad is ready for this unit"};
        else {
            unit.ready = false; // an ad is shown once
            // Ids are not reused, which lets a timer or close button left over from an earlier ad
            // be told apart from the current one.
            id = _state->nextShowId++;
            _state->show = ShowState{id, info, false};
            plan = PlanAnswer(_state->settings.display);
        }
    }
    if (refused) {
        _state->dispatcher.AfterOnMain(0, [weak, info, error = *refused]() {
            if (auto state = weak.lock()) State::Notify(state, &Listener::onAdDisplayFailed, info, error);
        });
        return;
    }
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, info, plan, id]() {
        auto state = weak.lock();
        if (!state) return;
        float duration = 0;
        bool clicks = false, closesEarly = false;
        {
            std::lock_guard lock(state->mutex);
            // Goes on only if the show that planned this answer still holds the slot.
            if (!state->show || state->show->id != id) return;
            if (!plan.success) {
                // Frees the slot for the next show. The loaded ad stays spent, so the unit must be
                // loaded again before another try.
                state->show.reset();
            } else {
                state->show->displayed = true;
                // The durations and player behaviour are read when the ad appears, not when the
                // show was requested.
                const auto& s = state->settings;
                duration = info.kind == AdKind::Rewarded ? s.rewardedSeconds : s.interstitialSeconds;
                clicks = s.playerClicks;
                closesEarly = info.kind == AdKind::Rewarded && s.rewardedClosedEarly;
                state->overlay = AdOverlay{true, info.kind, info.adUnitIdentifier, info.placement,
                                           OverlayText(info.kind, info.placement, duration), duration};
            }
        }
        if (!plan.success) {
            Log::Info(std::string("Ad stand-in: ") + KindName(info.kind) + " display failed: " + plan.error);
            AdError error{plan.timedOut ? ErrorTimedOut : ErrorDisplay, plan.error};
            State::Notify(state, &Listener::onAdDisplayFailed, info, error);
            return;
        }
        Log::Info("Ad stand-in: full-screen placeholder up: " + OverlayText(info.kind, info.placement, duration));
        {
            // The view's callbacks hold State weakly, because State itself keeps a reference to
            // the view. The view is created with the mutex released, since both callbacks lock it,
            // and is stored under the lock afterwards.
            std::weak_ptr<State> tapped = state;
            Ref<GameObject> view = AdPlaceholderView::Show(
                OverlayText(info.kind, info.placement, duration),
                [tapped] {
                    if (auto s = tapped.lock()) ClickShow(s);
                },
                [tapped, id] {
                    if (auto s = tapped.lock()) EndShow(s, id, false);
                });
            std::lock_guard lock(state->mutex);
            state->placeholder = view;
        }
        // Sent in this order: displayed, revenue, then the scripted click. The closing notices
        // follow from EndShow.
        State::Notify(state, &Listener::onAdDisplayed, info);
        State::Notify(state, &Listener::onAdRevenuePaid, info);
        if (clicks) State::Notify(state, &Listener::onAdClicked, info);
        // Only a rewarded ad can close early: 15 s with rewardedClosedEarly set closes at 7.5 s
        // without a reward, otherwise at 15 s with one.
        const double closeAt = closesEarly ? duration * 0.5 : duration;
        std::weak_ptr<State> again = state;
        state->dispatcher.AfterOnMain(closeAt, [again, id, closesEarly]() {
            // If the player has already closed the ad, EndShow finds the slot empty or holding
            // another id and does nothing.
            if (auto s = again.lock()) EndShow(s, id, !closesEarly);
        });
    });
}

namespace {
// Ends a displayed ad, whether its timer, its close button or CloseAd asks first. The first caller
// empties the slot under the lock and later ones return at the check, so an ad is hidden and
// reported once. It touches the placeholder, so it belongs on the main thread.
void EndShow(const std::shared_ptr<State>& state, int id, bool watchedToEnd) {
    AdInfo info;
    {
        std::lock_guard lock(state->mutex);
        if (!state->show || state->show->id != id || !state->show->displayed) return;
        // Copied before the slot is reset, because the log line and the notices below still need
        // it.
        info = state->show->info;
        state->show.reset();
        state->overlay = AdOverlay{};
        AdPlaceholderView::Hide(state->placeholder);
    }
    Log::Info(std::string("Ad stand-in: placeholder closed (") + KindName(info.kind) +
              (watchedToEnd ? ", watched to the end)" : ", closed early)"));
    // An interstitial, or a rewarded ad closed early, skips this and sends only the hidden notice.
    // The amounts are AdReward's defaults.
    if (info.kind == AdKind::Rewarded && watchedToEnd) State::Notify(state, &Listener::onAdReceivedReward, info, AdReward{});
    State::Notify(state, &Listener::onAdHidden, info);
}
} // namespace

// Ends the ad as closed early, whatever time has passed. Only the id is read under the lock, which
// must be released before EndShow takes it; should another ad have taken the slot in between, the
// id no longer matches and that ad stays up. An ad still waiting for display is not affected.
void AdMediationStandIn::CloseAd() {
    int id = 0;
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->show || !_state->show->displayed) return;
        id = _state->show->id;
    }
    EndShow(_state, id, false);
}

void AdMediationStandIn::ClickAd() { ClickShow(_state); }

namespace {
// Reports a tap and leaves the ad up, so several taps give several notices. Without a displayed ad
// nothing is sent.
void ClickShow(const std::shared_ptr<State>& state) {
    AdInfo info;
    {
        std::lock_guard lock(state->mutex);
        if (!state->show || !state->show->displayed) return;
        info = state->show->info;
    }
    State::Notify(state, &Listener::onAdClicked, info);
}
} // namespace

void AdMediationStandIn::CreateBanner(const std::string& adUnit, BannerPosition position) {
    {
        std::lock_guard lock(_state->mutex);
        // Creating a banner again for the same unit keeps its visibility, placement, colour and
        // extra parameters; only the position changes.
        BannerView& view = _state->banners[adUnit];
        view.created = true;
        view.position = position;
        ++_state->bannerGeneration[adUnit];
        // A fresh state lets the load below start even if an earlier one is pending or done. The
        // block ends before Load, which takes the mutex itself.
        _state->units[{static_cast<int>(AdKind::Banner), adUnit}] = UnitState{};
    }
    Log::Info("Ad stand-in: banner created for " + adUnit);
    Load(AdKind::Banner, adUnit);
}

void AdMediationStandIn::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
    std::lock_guard lock(_state->mutex);
    // This setter and the two after it ignore a unit that has no banner yet, so CreateBanner must
    // come first.
    auto it = _state->banners.find(adUnit);
    if (it != _state->banners.end()) it->second.background = color;
}

void AdMediationStandIn::SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                                 const std::string& value) {
    std::lock_guard lock(_state->mutex);
    auto it = _state->banners.find(adUnit);
    if (it != _state->banners.end()) it->second.extraParameters[key] = value;
}

void AdMediationStandIn::SetBannerPlacement(const std::string& adUnit, const std::string& placement) {
    std::lock_guard lock(_state->mutex);
    auto it = _state->banners.find(adUnit);
    // Goes into the notices from the next load answer on.
    if (it != _state->banners.end()) it->second.placement = placement;
}

void AdMediationStandIn::ShowBanner(const std::string& adUnit) {
    std::lock_guard lock(_state->mutex);
    auto it = _state->banners.find(adUnit);
    if (it == _state->banners.end()) {
        Log::Warning("Ad stand-in: ShowBanner for " + adUnit + ", which was never created");
        return;
    }
    if (!it->second.visible) Log::Info("Ad stand-in: banner placeholder shown (" + adUnit + ")");
    // Visibility is separate from loading: a banner can be shown before its first load is done,
    // and showing it starts no load.
    it->second.visible = true;
}

void AdMediationStandIn::HideBanner(const std::string& adUnit) {
    std::lock_guard lock(_state->mutex);
    auto it = _state->banners.find(adUnit);
    if (it == _state->banners.end()) return;
    if (it->second.visible) Log::Info("Ad stand-in: banner placeholder hidden (" + adUnit + ")");
    it->second.visible = false;
}

float AdMediationStandIn::AdaptiveBannerHeight() const {
    std::lock_guard lock(_state->mutex);
    return _state->settings.bannerHeight;
}

void AdMediationStandIn::ShowMediationDebugger() {
    std::lock_guard lock(_state->mutex);
    ++_state->debuggerShown;
    Log::Info("Ad stand-in: mediation debugger requested");
}

AdMediationStandInSettings AdMediationStandIn::Settings() const {
    std::lock_guard lock(_state->mutex);
    return _state->settings;
}

void AdMediationStandIn::SetSettings(AdMediationStandInSettings settings) {
    // Answers already planned keep their delay and outcome. Values read when an answer arrives,
    // such as the revenue of a load or the length of an ad, come from the new settings.
    _state->dispatcher.SetWorkerThread(settings.callbacksOnWorkerThread);
    std::lock_guard lock(_state->mutex);
    _state->settings = std::move(settings);
}

Ref<GameObject> AdMediationStandIn::Placeholder() const {
    std::lock_guard lock(_state->mutex);
    return _state->placeholder;
}

AdOverlay AdMediationStandIn::Overlay() const {
    std::lock_guard lock(_state->mutex);
    return _state->overlay;
}

// Returns a copy, so the caller can inspect it without the lock but does not see later changes;
// nullopt means the banner was never created.
std::optional<BannerView> AdMediationStandIn::Banner(const std::string& adUnit) const {
    std::lock_guard lock(_state->mutex);
    auto it = _state->banners.find(adUnit);
    if (it == _state->banners.end()) return std::nullopt;
    return it->second;
}

bool AdMediationStandIn::HasUserConsent() const {
    std::lock_guard lock(_state->mutex);
    return _state->consent;
}

std::string AdMediationStandIn::SdkKey() const {
    std::lock_guard lock(_state->mutex);
    return _state->sdkKey;
}

int AdMediationStandIn::MediationDebuggerShown() const {
    std::lock_guard lock(_state->mutex);
    return _state->debuggerShown;
}

std::thread::id AdMediationStandIn::CallbackThread() const { return _state->dispatcher.WorkerId(); }

} // namespace engine
