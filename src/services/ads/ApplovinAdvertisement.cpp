/*
 * Turns the game's show, load and banner calls into calls on the mediation SDK, and the SDK's
 * notices back into one true or false answer per show. Initialize has to run first, since it keeps
 * the settings that ad unit ids are read from and registers the listener. A show fills the slot of
 * its kind; notices mark that slot until the ad is hidden, fails to display, times out or is
 * replaced by a newer show. Slots and flags have no lock, so they rely on notices being posted to
 * the main thread.
 */
#include "services/ads/ApplovinAdvertisement.h"

#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"
#include "platform/tasks/MainThread.h"
#include "services/consent/UserConsentManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace qv {

namespace {
constexpr const char* Tag = "ApplovinAdvertisement: ";
} // namespace

std::shared_ptr<AdvertisementImplemantationBase> ApplovinSettings::NewImplementation() {
    // Must be a shared pointer: the listener and the watchdogs reach the adapter through
    // weak_from_this.
    return std::make_shared<ApplovinAdvertisement>();
}

ApplovinAdvertisement::ApplovinAdvertisement(std::shared_ptr<engine::IAdMediation> sdk) : _sdk(std::move(sdk)) {
    // This may still leave no SDK, which is why the methods below test _sdk before using it.
    if (!_sdk) _sdk = engine::DeviceServices::Ads();
}

std::string ApplovinAdvertisement::Unit(engine::AdKind kind) const {
    // Locks the weak settings handle; the id is empty before Initialize, after the asset is gone,
    // or when the settings were of another type.
    const auto settings = AppSettings();
    if (!settings) return {};
    switch (kind) {
    case engine::AdKind::Interstitial: return settings->InterstitialAdUnitId;
    case engine::AdKind::Rewarded: return settings->RewardedAdUnitId;
    case engine::AdKind::Banner: return settings->BannerAdUnitId;
    }
    return {};
}

bool ApplovinAdvertisement::IsVideoReady() const {
    return _sdk && AppSettings() && _sdk->IsRewardedAdReady(Unit(engine::AdKind::Rewarded));
}

bool ApplovinAdvertisement::IsInterstitialReady() const {
    return _sdk && AppSettings() && _sdk->IsInterstitialReady(Unit(engine::AdKind::Interstitial));
}

float ApplovinAdvertisement::BannerHeight() const { return _sdk ? _sdk->AdaptiveBannerHeight() : 0; }

void ApplovinAdvertisement::Initialize(const std::shared_ptr<AdvertisementSettingsBase>& settings,
                                       std::function<void(bool)> callback) {
    _isBannerReady = false;
    _initializeCallback = std::move(callback);
    const auto applovin = std::dynamic_pointer_cast<ApplovinSettings>(settings);
    // A failed cast stores an empty handle, so settings from an earlier call are not kept.
    _applovinSettings = applovin;
    if (!applovin) engine::Log::Warning(std::string(Tag) + "the settings are not ApplovinSettings; no ad unit is known");
    if (!_sdk) {
        engine::Log::Warning(std::string(Tag) + "there is no ad-mediation SDK; no ads are served");
        // The exchange empties the member before the call, so the callback cannot run twice and
        // may safely call Initialize again.
        if (auto done = std::exchange(_initializeCallback, nullptr)) done(false);
        return;
    }
    _sdk->SetHasUserConsent(UserConsentManager::GdprConsent());
    // The listener is registered before InitializeSdk so that the start notice finds someone to
    // receive it.
    Listen();
    _sdk->SetSdkKey(applovin ? applovin->ApplovingSdkKey : std::string());
    _sdk->InitializeSdk();
}

// Every notice may come on the SDK's own thread: it is posted to the main thread, where the
// adapter still has to exist (a weak handle) for it to count.
void ApplovinAdvertisement::Listen() {
    // A repeated Initialize keeps the first listener, which reads the adapter's current state and
    // so needs no replacement.
    if (_listening) return;
    _listening = true;
    std::weak_ptr<ApplovinAdvertisement> weak = weak_from_this();
    if (weak.expired()) engine::Log::Warning(std::string(Tag) + "made outside a shared pointer; the SDK's notices are dropped");
    auto post = [weak](auto method) {
        // The arguments are captured by copy because the posted task runs after the SDK's call has
        // returned, when its references may be dangling.
        return [weak, method](const auto&... args) {
            engine::MainThread::Post([weak, method, args...] {
                if (auto self = weak.lock()) ((*self).*method)(args...);
            });
        };
    };
    engine::IAdMediation::Listener listener;
    listener.onSdkInitialized = post(&ApplovinAdvertisement::OnSdkInitialized);
    listener.onAdLoaded = post(&ApplovinAdvertisement::OnLoaded);
    // Written out by hand because OnLoadFailed takes the kind alone; the unit id and the error are
    // dropped here.
    listener.onAdLoadFailed = [weak](engine::AdKind kind, const std::string&, const engine::AdError&) {
        engine::MainThread::Post([weak, kind] {
            if (auto self = weak.lock()) self->OnLoadFailed(kind);
        });
    };
    listener.onAdDisplayed = post(&ApplovinAdvertisement::OnDisplayed);
    listener.onAdDisplayFailed = [weak](const engine::AdInfo& info, const engine::AdError&) {
        engine::MainThread::Post([weak, info] {
            if (auto self = weak.lock()) self->OnDisplayFailed(info);
        });
    };
    listener.onAdClicked = post(&ApplovinAdvertisement::OnClicked);
    listener.onAdHidden = post(&ApplovinAdvertisement::OnHidden);
    listener.onAdReceivedReward = [weak](const engine::AdInfo& info, const engine::AdReward&) {
        engine::MainThread::Post([weak, info] {
            if (auto self = weak.lock()) self->OnReward(info);
        });
    };
    listener.onAdRevenuePaid = post(&ApplovinAdvertisement::OnRevenue);
    _sdk->SetListener(std::move(listener));
}

void ApplovinAdvertisement::OnSdkInitialized(const engine::AdSdkConfiguration& configuration) {
    // Taken out first, so a second start notice finds nothing to call.
    auto done = std::exchange(_initializeCallback, nullptr);
    if (!configuration.isSuccessfullyInitialized) {
        engine::Log::Warning(std::string(Tag) + "the SDK failed to start" +
                             (configuration.error.empty() ? std::string() : ": " + configuration.error));
        if (done) done(false);
        return;
    }
    if (done) done(true);
    const auto settings = AppSettings();
    if (settings && settings->UseDebug && _sdk) _sdk->ShowMediationDebugger();
}

void ApplovinAdvertisement::BannerInitialize() {
    const auto settings = AppSettings();
    if (!_sdk || !settings) return;
    const std::string unit = Unit(engine::AdKind::Banner);
    _hasBannerUnit = !unit.empty();
    // A unit id needs at least 11 characters to get a banner, so the default "0" creates none. The
    // set-up flag keeps later calls from creating the banner twice.
    if (unit.size() <= AdUnitMinLength || _isBannerSetUp) return;
    _isBannerSetUp = true;
    _sdk->CreateBanner(unit, settings->BannerPosition);
    _sdk->SetBannerBackgroundColor(unit, settings->BannerBackgroundColor);
    if (settings->BannerRefreshRate > 0)
        _sdk->SetBannerExtraParameter(unit, "ad_refresh_seconds", std::to_string(settings->BannerRefreshRate));
}

// ---- shows ----

ApplovinAdvertisement::Pending* ApplovinAdvertisement::PendingFor(engine::AdKind kind) {
    // Only full-screen kinds have a slot. A banner gets null, so handlers that receive notices of
    // every kind must test the result.
    if (kind == engine::AdKind::Rewarded) return &_rewarded;
    if (kind == engine::AdKind::Interstitial) return &_interstitial;
    return nullptr;
}

void ApplovinAdvertisement::StartShow(engine::AdKind kind, std::function<void(bool)> callback) {
    Pending* pending = PendingFor(kind);
    // A show still waiting (its SDK never answered) is over: it fails before the new one starts.
    if (pending->callback) Complete(kind, false);
    *pending = Pending{std::move(callback), _nextShowId++, false, false};
    // Both watchdogs count from the request, not from the display: one fires at 20 seconds and
    // matters only if the ad has not appeared, the other at 180 seconds whatever was displayed.
    Watch(kind, pending->showId, DisplayTimeout, true);
    Watch(kind, pending->showId, ShowTimeout, false);
}

void ApplovinAdvertisement::Watch(engine::AdKind kind, int showId, float seconds, bool onlyUntilDisplayed) {
    std::weak_ptr<ApplovinAdvertisement> weak = weak_from_this();
    engine::MainThread::PostAfter(seconds, [weak, kind, showId, onlyUntilDisplayed, seconds] {
        auto self = weak.lock();
        if (!self) return;
        Pending* pending = self->PendingFor(kind);
        // Timers are not cancelled, so the id tells an old one from the current show. If show 1
        // ends after 5 seconds and show 2 starts in the same slot, the 20-second timer of show 1
        // finds id 2 and leaves it alone.
        if (!pending->callback || pending->showId != showId) return;
        if (onlyUntilDisplayed && pending->displayed) return;
        engine::Log::Warning(std::string(Tag) + (kind == engine::AdKind::Rewarded ? "rewarded ad" : "interstitial") +
                             (pending->displayed ? " not over after " : " not displayed after ") +
                             std::to_string(static_cast<int>(seconds)) + " s; the show ends as failed");
        self->Complete(kind, false);
    });
}

void ApplovinAdvertisement::Complete(engine::AdKind kind, bool isSuccess) {
    Pending* pending = PendingFor(kind);
    if (!pending || !pending->callback) return;
    auto callback = std::move(pending->callback);
    // The slot is cleared before the call, so the callback may start another show of this kind
    // without ending the current one again. The explicit null is needed because a moved-from
    // std::function has no guaranteed state.
    pending->callback = nullptr;
    callback(isSuccess);
}

void ApplovinAdvertisement::ShowVideo(std::function<void(bool)> callback, const std::string& placement) {
    _isRewardedVideoClicked = false;
    // The slot is filled before the SDK is asked, so even an immediate notice has a show to mark.
    // The click flag is reset per show and stays readable while the callback runs.
    StartShow(engine::AdKind::Rewarded, std::move(callback));
    if (_sdk) _sdk->ShowRewardedAd(Unit(engine::AdKind::Rewarded), placement);
}

void ApplovinAdvertisement::ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) {
    _isInterstitialClicked = false;
    StartShow(engine::AdKind::Interstitial, std::move(callback));
    if (_sdk) _sdk->ShowInterstitial(Unit(engine::AdKind::Interstitial), placement);
}

void ApplovinAdvertisement::ShowBanner(const std::string& placement) {
    if (!_hasBannerUnit || !_sdk) return;
    const std::string unit = Unit(engine::AdKind::Banner);
    // The placement is set before the banner is shown, so that it is in place for this showing.
    _sdk->SetBannerPlacement(unit, placement);
    _sdk->ShowBanner(unit);
}

void ApplovinAdvertisement::HideBanner() {
    if (_hasBannerUnit && _sdk) _sdk->HideBanner(Unit(engine::AdKind::Banner));
}

void ApplovinAdvertisement::LoadVideo() {
    if (_sdk && AppSettings()) _sdk->LoadRewardedAd(Unit(engine::AdKind::Rewarded));
}

void ApplovinAdvertisement::LoadInterstitial() {
    if (_sdk && AppSettings()) _sdk->LoadInterstitial(Unit(engine::AdKind::Interstitial));
}

// ---- notices (main thread) ----

void ApplovinAdvertisement::OnLoaded(const engine::AdInfo& info) {
    // A loaded interstitial raises no event here; its readiness is read from the SDK through
    // IsInterstitialReady.
    if (info.kind == engine::AdKind::Rewarded) {
        InvokeLoadRewardEvent();
    } else if (info.kind == engine::AdKind::Banner) {
        _isBannerReady = true;
        InvokeLoadBannerEvent();
    }
}

void ApplovinAdvertisement::OnLoadFailed(engine::AdKind kind) {
    // The manager's polls ask again; only the banner keeps a readiness of its own.
    if (kind == engine::AdKind::Banner) _isBannerReady = false;
}

void ApplovinAdvertisement::OnDisplayed(const engine::AdInfo& info) {
    // Disarms the display watchdog and is also what makes a hidden interstitial count as a
    // success.
    if (Pending* pending = PendingFor(info.kind)) pending->displayed = true;
}

void ApplovinAdvertisement::OnDisplayFailed(const engine::AdInfo& info) { Complete(info.kind, false); }

void ApplovinAdvertisement::OnClicked(const engine::AdInfo& info) {
    if (info.kind == engine::AdKind::Rewarded) _isRewardedVideoClicked = true;
    else if (info.kind == engine::AdKind::Interstitial) _isInterstitialClicked = true;
}

void ApplovinAdvertisement::OnReward(const engine::AdInfo& info) {
    // The reward is only noted; the caller gets its answer when the ad is hidden, so the game does
    // not resume under an open ad.
    if (Pending* pending = PendingFor(info.kind)) pending->rewarded = true;
}

void ApplovinAdvertisement::OnHidden(const engine::AdInfo& info) {
    Pending* pending = PendingFor(info.kind);
    if (!pending) return;
    // A rewarded video closed early was displayed but not rewarded, so it answers false; an
    // interstitial that was displayed and then closed answers true.
    const bool success = info.kind == engine::AdKind::Rewarded ? pending->rewarded : pending->displayed;
    Complete(info.kind, success);
}

void ApplovinAdvertisement::OnRevenue(const engine::AdInfo& info) {
    // Negative revenue is dropped, while zero is still reported.
    if (info.revenue < 0) return;
    AnalyticsAdRevenueInfo revenue;
    revenue.AdUnitIdentifier = info.adUnitIdentifier;
    revenue.Currency = "USD";
    revenue.NetworkName = info.networkName;
    revenue.Value = info.revenue;
    revenue.Location = _sdk ? _sdk->Configuration().countryCode : std::string();
    revenue.Placement = info.placement;
    revenue.MediationNetworkType = MediationNetworkType::ApplovinMax;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendAdRevenue(revenue);
}

} // namespace qv
