/*
 * Drives one ad network at a time: starts it, keeps videos and interstitials loaded by polling,
 * runs shows and reports them to analytics. Initialize picks the network and subscribes to it,
 * StartNetwork starts it, and OnNetworkInitialized begins loading once the load conditions pass. A
 * full-screen show blocks the UI and pauses audio, and the network's answer undoes both, starts
 * the ad lock and asks for the next load. The lock and the disabled switch hold back
 * interstitials, while rewarded videos ignore them. Deferred callbacks hold a weak handle to
 * _alive, so they do nothing to a destroyed manager.
 */
#include "services/ads/AdvertisementManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "audio/MusicAudioSystem.h"
#include "audio/SfxAudioSystem.h"
#include "core/singletons/DelayManager.h"
#include "core/singletons/MainGameComponent.h"
#include "core/state/GameContainer.h"
#include "core/time/TimerBase.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/Screen.h"
#include "services/NetworkManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"
#include "services/analytics/AnalyticsManager.h"
#include "startup/GameManager.h"
#include "ui/screens/ScreensManager.h"
#include "ui/toasts/ToastManager.h"

namespace qv {

// Shared by the whole class and looked up by Initialize only while it is empty. Null is a valid
// state: each reader then falls back to a default or to no conditions.
std::shared_ptr<AdvertisementManagerConfig> AdvertisementManager::Config;
// Being static, it can be subscribed to without a manager at hand. It is raised right after the
// instance's own OnInitialized.
engine::Event<> AdvertisementManager::OnStaticInitialized;

namespace {

// The unsigned char parameter matters: tolower is undefined for negative values, which a plain
// char can hold for bytes outside ASCII.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

void BlockAd() {
    if (ScreensManager* screens = ScreensManager::Instance()) screens->BlockUi(ScreenBlockType::Ad);
}

void UnblockAd() {
    if (ScreensManager::HasInstance())
        if (ScreensManager* screens = ScreensManager::Instance()) screens->UnBlockUi(ScreenBlockType::Ad);
}

} // namespace

AdvertisementManager::~AdvertisementManager() {
    *_alive = false;
    // Must come before the configuration is released: the controllers in _loadConditionTokens are
    // raw pointers obtained from the conditions in Config.
    Unsubscribe();
    // The configuration (and the network its settings made) belongs to this run's engine: the
    // next manager looks it up again.
    Config.reset();
    // The updater may already be gone at shutdown: the timers are only silenced, not unregistered.
    for (auto* timer : {&_adLockerTimer, &_interstitialLoadTimer, &_rewardedVideoLoadTimer, &_bannerLoadingTimer})
        if (*timer) {
            (*timer)->Pause();
            (*timer)->OnComplete.Clear();
        }
}

// Prepares everything except the network's own start, which waits for StartNetwork. The network is
// chosen first, since subscribing needs it, and it is never left null: without usable settings the
// stand-by network takes its place, so later methods call it without a check.
void AdvertisementManager::Initialize() {
    // The task has an empty body and serves purely as a signal: it stays unstarted until
    // CompleteLoadingWait starts it, which releases whoever waits for it.
    _initializeTask = engine::Task<void>::CreateUnstarted([] {});
    if (!Config && GameManager::HasInstance()) Config = GameManager::GetConfig<AdvertisementManagerConfig>();
    if (MainGameComponent* hub = MainGameComponent::Instance())
        _pauseToken = hub->ApplicationPauseEvent.Subscribe([this](bool isPaused) {
            if (_currentAdvertisement) _currentAdvertisement->ApplicationPauseChanged(isPaused);
        });
    _settings = Config ? Config->Settings() : nullptr;
    if (_settings) _currentAdvertisement = _settings->Implementation();
    if (!_currentAdvertisement) {
        // Warned about only when a configuration exists. Having none at all falls back to the
        // stand-by network silently.
        if (Config) engine::Log::Warning(std::string(DebugTag) + "the configuration has no Android network settings; the stand-by network runs");
        _currentAdvertisement = std::make_shared<DummyAdvertisement>();
    }
    Subscribe();
    _currentBannerInfo = std::make_shared<BannerShowInfo>();
    if (_settings) {
        _currentBannerInfo->Color = _settings->BannerBackgroundColor;
        _currentBannerInfo->HeightLocation = _settings->BannerHeightLocation;
    }
    // The lock set here delays the first interstitial after launch. A missing configuration, or a
    // duration of zero or below, sets no lock.
    const float startLock = Config ? Config->StartAdLockDuration() : 0;
    if (startLock > 0 && std::fabs(startLock) > 1e-6f) AddAdLocker(startLock);
    // An ad was on screen when the game last stopped: it is reported as cut short, once.
    if (CommonStatisticsManagerData::LastAdType != AdType::None)
        AdShowed(CommonStatisticsManagerData::LastAdType, CommonStatisticsManagerData::LastAdPlacement, false, false);
    if (NetworkManager* network = NetworkManager::Instance())
        _reachabilityToken = network->OnNetworkReachabilityChanged.Subscribe([this](bool isReachable) {
            // Loads are forced here because the network's earlier requests may have failed while
            // offline. Before the network has started this does nothing, since
            // OnNetworkInitialized makes the first load itself. TryLoadAll still checks the load
            // conditions.
            if (isReachable && _isInitialized) TryLoadAll(true);
        });
}

void AdvertisementManager::Subscribe() {
    if (!_currentAdvertisement) return;
    _bannerLoadedToken = _currentAdvertisement->OnBannerLoaded.Subscribe([this] { OnBannerLoaded(); });
    _rewardLoadedToken = _currentAdvertisement->OnRewardLoaded.Subscribe([this] { OnRewardLoaded(); });
}

// Zero marks a token as unused, so the hub and the network manager are left alone when nothing was
// subscribed. Both are also asked for through HasInstance first, because this runs from the
// destructor, when other singletons may already be gone.
void AdvertisementManager::Unsubscribe() {
    if (_currentAdvertisement) {
        _currentAdvertisement->OnBannerLoaded.Unsubscribe(_bannerLoadedToken);
        _currentAdvertisement->OnRewardLoaded.Unsubscribe(_rewardLoadedToken);
    }
    _bannerLoadedToken = _rewardLoadedToken = 0;
    if (_pauseToken && MainGameComponent::HasInstance())
        if (MainGameComponent* hub = MainGameComponent::Instance()) hub->ApplicationPauseEvent.Unsubscribe(_pauseToken);
    _pauseToken = 0;
    if (_reachabilityToken && NetworkManager::HasInstance())
        NetworkManager::Instance()->OnNetworkReachabilityChanged.Unsubscribe(_reachabilityToken);
    _reachabilityToken = 0;
    for (auto& [controller, token] : _loadConditionTokens)
        if (controller) controller->OnConditionRefreshEvent().Unsubscribe(token);
    _loadConditionTokens.clear();
}

// Runs once, and later calls return at once. It sets three things going: the network's start, a
// time limit on the loading wait, and the delayed banner set-up. Initialize must have run before,
// as the network and the task come from there.
void AdvertisementManager::StartNetwork() {
    if (_networkStarted) return;
    _networkStarted = true;
    std::weak_ptr<bool> alive = _alive;
    _currentAdvertisement->Initialize(_settings, [this, alive](bool isInitialized) {
        if (!alive.expired()) OnNetworkInitialized(isInitialized);
    });
    // Start-up goes on without a network that stays silent; its start is still taken later.
    DelayManager::Instance()->ExecuteInTimeUnscaled(NetworkStartTimeout, [this, alive] {
        if (alive.expired() || _loadingWaitCompleted) return;
        engine::Log::Warning(std::string(DebugTag) + "the ad network has not started after 10 s; loading goes on without it");
        CompleteLoadingWait();
    });
    // The banner set-up runs on its own delay, counted from this call and not from the network's
    // answer. Without settings the delay is 30 seconds.
    const float bannerDelay = _settings ? _settings->BannerLoadingDelay : 30;
    DelayManager::Instance()->ExecuteInTimeUnscaled(bannerDelay, [this, alive] {
        if (!alive.expired() && _currentAdvertisement) _currentAdvertisement->BannerInitialize();
    });
}

// Reached from both the network's answer and the timeout, whichever comes first. The flag keeps
// the task from being started twice.
void AdvertisementManager::CompleteLoadingWait() {
    if (_loadingWaitCompleted) return;
    _loadingWaitCompleted = true;
    _initializeTask.Start();
}

// Takes the first successful answer and ignores any after it. An answer that comes after the
// timeout still counts: the wait is already complete, so CompleteLoadingWait does nothing, but
// loading begins as usual. A failure also ends the wait, so start-up is not held up by it.
void AdvertisementManager::OnNetworkInitialized(bool isInitialized) {
    if (_isInitialized) return;
    CompleteLoadingWait();
    if (!isInitialized) {
        engine::Log::Warning(std::string(DebugTag) + "the ad network failed to start; no ads are loaded");
        return;
    }
    // Set before the events, so that a listener asking the manager sees it as initialised.
    _isInitialized = true;
    OnInitialized.Invoke();
    OnStaticInitialized.Invoke();
    if (LoadConditionsPass())
        TryLoadAll(true);
    else
        WatchLoadConditions();
}

// Without a configuration there is nothing to hold loading back, so the answer is true.
bool AdvertisementManager::LoadConditionsPass() const {
    return !Config || CommonConditionsUtils::IsConditionsSuccess(Config->LoadAdConditions);
}

// Called only after LoadConditionsPass returned false, which cannot happen without a
// configuration, so Config is used here unchecked. Each condition's refresh rechecks the whole
// list, because one condition turning true does not mean the others hold.
void AdvertisementManager::WatchLoadConditions() {
    for (const auto& condition : Config->LoadAdConditions) {
        IConditionController* controller = condition ? condition->ConditionController() : nullptr;
        // A condition without a controller cannot announce a change. It still counts in
        // LoadConditionsPass whenever another condition refreshes.
        if (!controller) continue;
        engine::SubscriptionToken token = controller->OnConditionRefreshEvent().Subscribe([this] {
            if (!LoadConditionsPass()) return;
            // Unsubscribing inside the event is safe; the list goes before the load.
            auto tokens = std::move(_loadConditionTokens);
            _loadConditionTokens.clear();
            // The first refresh that finds all conditions met ends the watch on every controller,
            // so the forced load below happens once.
            for (auto& [c, t] : tokens) c->OnConditionRefreshEvent().Unsubscribe(t);
            TryLoadAll(true);
        });
        _loadConditionTokens.emplace_back(controller, token);
    }
}

// ---- timers ----

std::shared_ptr<CustomUpdate::UnscaledTimer> AdvertisementManager::StartTimer(float seconds, std::function<void()> onComplete) {
    // Wraps the handler so that it runs only while the manager exists. An empty handler is
    // allowed: the ad lock uses the timer just for its running state.
    auto timer = CustomUpdate::UnscaledTimer::Create(seconds);
    std::weak_ptr<bool> alive = _alive;
    timer->OnComplete.Subscribe([alive, onComplete = std::move(onComplete)] {
        if (!alive.expired() && onComplete) onComplete();
    });
    timer->Start();
    return timer;
}

// The pointer is left set after the timer is cleared; callers that need a new timer overwrite it
// themselves.
void AdvertisementManager::StopTimer(std::shared_ptr<CustomUpdate::UnscaledTimer>& timer) {
    if (timer) timer->Clear();
}

// A new lock replaces the running one and is not added to it. With 50 seconds left,
// AddAdLocker(30) leaves 30 seconds, not 80.
void AdvertisementManager::AddAdLocker(float seconds) {
    StopTimer(_adLockerTimer);
    _adLockerTimer = StartTimer(seconds, nullptr);
}

void AdvertisementManager::AddAdLocker() { AddAdLocker(Config ? Config->TimeBetweenAds() : 30.0f); }

bool AdvertisementManager::IsAdLockRunning() const { return _adLockerTimer && _adLockerTimer->IsRunning(); }

// ---- loading ----

void AdvertisementManager::TryLoadAll(bool isForce) {
    if (!LoadConditionsPass()) return;
    TryLoadInterstitial(isForce);
    TryLoadVideo(isForce);
    TryLoadBanner(isForce);
}

// Asks for a load if forced or if no video is ready, then books the next check after PollSeconds.
// The check calls this method again, so one call keeps polling for good. Stopping the old timer
// first keeps a single chain alive however often other code calls in, for instance after each
// show.
void AdvertisementManager::TryLoadVideo(bool isForce) {
    if (isForce || !_currentAdvertisement->IsVideoReady()) _currentAdvertisement->LoadVideo();
    StopTimer(_rewardedVideoLoadTimer);
    _rewardedVideoLoadTimer = StartTimer(PollSeconds, [this] { TryLoadVideo(false); });
}

// The same self-renewing poll as for videos, on a timer of its own, so that a call for one kind
// does not postpone the check of the other.
void AdvertisementManager::TryLoadInterstitial(bool isForce) {
    if (isForce || !_currentAdvertisement->IsInterstitialReady()) _currentAdvertisement->LoadInterstitial();
    StopTimer(_interstitialLoadTimer);
    _interstitialLoadTimer = StartTimer(PollSeconds, [this] { TryLoadInterstitial(false); });
}

// Sets no timer, unlike the other two kinds: a banner that is wanted but not ready is retried by
// ShowBanner.
void AdvertisementManager::TryLoadBanner(bool isForce) {
    if (isForce || !_currentAdvertisement->IsBannerReady()) _currentAdvertisement->LoadBanner();
}

// ---- state ----

bool AdvertisementManager::IsAdsDisabled() const { return AdvertisementManagerSaveData::IsAdsDisabled; }

// The switch is stored before anything else so that listeners already read the new value.
// Disabling also drops the wish for a banner, so enabling ads again does not bring it back until
// ShowBanner is called.
void AdvertisementManager::SetIsAdsDisabled(bool isDisabled) {
    AdvertisementManagerSaveData::IsAdsDisabled = isDisabled;
    if (isDisabled) HideBanner();
    OnConditionRefresh.Invoke();
    OnAdsDisablingChanged.Invoke(isDisabled);
}

// Asked for interstitials. ShowVideo does not consult it, so a player with ads disabled can still
// watch a video for a reward.
bool AdvertisementManager::CanShowAd() const { return !IsAdLockRunning() && !IsAdsDisabled(); }

bool AdvertisementManager::CanShowInterstitial() const {
    return _currentAdvertisement->IsInterstitialReady() &&
           (!Config || CommonConditionsUtils::IsConditionsSuccess(Config->ShowInterstitialConditions)) && CanShowAd();
}

bool AdvertisementManager::IsVideoAdAvailable() const { return _currentAdvertisement->IsVideoReady() && HasInternet(); }

bool AdvertisementManager::HasInternet() { return NetworkManager::HasNetwork(); }

// A share of the screen height, never below MinBannerSize. With the default ratio of 0.1, a screen
// 1920 pixels high gives 192, unless the minimum is larger.
float AdvertisementManager::BannerHeight() const {
    const float ratio = _settings ? _settings->BannerHeightRatio : 0.1f;
    return std::max(MinBannerSize, ratio * static_cast<float>(engine::Screen::height()));
}

bool AdvertisementManager::CanSpendValue(double) const { return _currentAdvertisement->IsVideoReady(); }

// The amount is ignored: the price is one rewarded video, and the callback gets true only if the
// network grants the reward.
void AdvertisementManager::TrySpendValue(std::function<void(bool)> callback, double) {
    ShowVideo(std::move(callback), _nextVideoPlacement);
}

// Swaps the network while the manager runs; null selects the stand-by one. The old network's
// events are released first, since the tokens belong to it and are overwritten below. Running
// polls carry over, because they look up _currentAdvertisement each time they fire. The new
// network's Initialize is not called here.
void AdvertisementManager::SetImplementation(std::shared_ptr<AdvertisementImplemantationBase> implementation) {
    if (_currentAdvertisement) {
        _currentAdvertisement->OnBannerLoaded.Unsubscribe(_bannerLoadedToken);
        _currentAdvertisement->OnRewardLoaded.Unsubscribe(_rewardLoadedToken);
    }
    _currentAdvertisement = implementation ? std::move(implementation) : std::make_shared<DummyAdvertisement>();
    _bannerLoadedToken = _currentAdvertisement->OnBannerLoaded.Subscribe([this] { OnBannerLoaded(); });
    _rewardLoadedToken = _currentAdvertisement->OnRewardLoaded.Subscribe([this] { OnRewardLoaded(); });
}

bool AdvertisementManager::UseDebug() const { return _settings && _settings->UseDebug; }

void AdvertisementManager::DebugLog(const std::string& line) const {
    if (UseDebug()) engine::Log::Info(line);
}

// Pauses or resumes music and effects around a full-screen ad. A show that pauses them relies on
// the network's answer to resume them.
void AdvertisementManager::SwitchGameAvailability(bool isAvailable) {
    MusicAudioSystem* music = MusicAudioSystem::Instance();
    SfxAudioSystem* sfx = SfxAudioSystem::Instance();
    if (isAvailable) {
        if (music) music->ResumeAll();
        if (sfx) sfx->ResumeAll();
    } else {
        if (music) music->PauseAll();
        if (sfx) sfx->PauseAll();
    }
}

void AdvertisementManager::ShowNoVideo() {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->ShowNoVideo();
}

void AdvertisementManager::ShowNoInternet() {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->ShowNoNetwork();
}

// ---- rewarded videos ----

void AdvertisementManager::ShowVideo(std::function<void(bool)> callback, const std::string& requested) {
    // The UI is blocked before any check, so each way out of this method, including the network's
    // later answer, has to unblock it.
    BlockAd();
    const bool hasInternet = HasInternet();
    const bool isReady = _currentAdvertisement->IsVideoReady();
    std::string placement = requested;
    // A name passed by the caller wins. Only an empty one takes the stored name, which is then
    // used up, so it labels a single show.
    if (placement.empty() && !_nextVideoPlacement.empty()) {
        placement = _nextVideoPlacement;
        _nextVideoPlacement.clear();
    }
    placement = Lowered(placement);
    // Repeated failures are reported once per dry spell. Starting with the flag unset, tries that
    // find not ready, not ready, ready, not ready send events for the first, third and fourth.
    if (isReady || !_isVideoAdNotAvailableEventSent) SendAvailable(AdType::Rewarded, placement, isReady);
    _isVideoAdNotAvailableEventSent = !isReady;
    if (UseDebug())
        engine::Log::Info(std::string(DebugTag) + "Try show video " + placement + ". Internet:" + TrueFalse(hasInternet) +
                          ". Available:" + TrueFalse(isReady) + ".");
    if (_currentAdvertisement->IsVideoReady()) {
        DebugLog(std::string(DebugTag) + "Start show video " + placement + ".");
        AdShowStarted(AdType::Rewarded, placement);
        SwitchGameAvailability(false);
        std::weak_ptr<bool> alive = _alive;
        // Shared through a pointer because std::function may be copied: all copies then see the
        // same flag.
        auto answered = std::make_shared<bool>(false);
        _currentAdvertisement->ShowVideo(
            [this, alive, answered, placement, callback](bool isSuccess) {
                // One answer per show, whatever the network sends after it.
                if (*answered) return;
                *answered = true;
                // The manager is gone, so none of its members may be touched, but the caller still
                // gets its answer.
                if (alive.expired()) {
                    if (callback) callback(isSuccess);
                    return;
                }
                if (UseDebug())
                    engine::Log::Info(std::string(DebugTag) + "Finish show video " + placement + ". " + TrueFalse(isSuccess));
                SwitchGameAvailability(true);
                AdShowed(AdType::Rewarded, placement, isSuccess, _currentAdvertisement->IsRewardedVideoClicked());
                // A watched video also starts the lock, so an interstitial does not follow
                // straight after it.
                AddAdLocker();
                TryLoadVideo(false);
                // Unblocked before the callback runs, so that the caller can go on with a usable
                // screen.
                UnblockAd();
                if (callback) callback(isSuccess);
                // The callback is foreign code and may have destroyed the manager, so this is
                // checked again before its events are raised.
                if (alive.expired()) return;
                OnSpendImplRefresh.Invoke();
                if (isSuccess) OnRewardAdWatched.Invoke();
            },
            placement);
        return;
    }
    // No video is ready. Online, a new load is asked for and the toast says there is no video;
    // offline, a load would be pointless and the toast names the connection instead.
    if (hasInternet) {
        TryLoadVideo(false);
        ShowNoVideo();
        UnblockAd();
        if (callback) callback(false);
        DebugLog(std::string(DebugTag) + "Fail show video " + placement + ". NoVideo");
    } else {
        ShowNoInternet();
        UnblockAd();
        if (callback) callback(false);
        DebugLog(std::string(DebugTag) + "Fail show video " + placement + ". NoInternet");
    }
}

// ---- interstitials ----

void AdvertisementManager::ShowInterstitial(const std::string& placement, std::function<void(bool)> callback) {
    const bool isReady = _currentAdvertisement->IsInterstitialReady();
    if (UseDebug())
        engine::Log::Info(std::string(DebugTag) + "Try show Interstitial " + placement + "." + "CanShowAd:" +
                          TrueFalse(CanShowAd()) + ". IsReady:" + TrueFalse(isReady) + "\nIsAdsDisabled:" +
                          TrueFalse(IsAdsDisabled()) + ". AdLocker:" +
                          (_adLockerTimer ? TrueFalse(_adLockerTimer->IsRunning()) : ""));
    // Readiness is left out here on purpose of the flow below: a show that is allowed but has no
    // ad is still reported as unavailable and prompts a load.
    if ((Config && !CommonConditionsUtils::IsConditionsSuccess(Config->ShowInterstitialConditions)) || !CanShowAd()) {
        if (callback) callback(false);
        return;
    }
    BlockAd();
    SendAvailable(AdType::Interstitial, placement, isReady);
    if (!isReady) {
        DebugLog(std::string(DebugTag) + "Fail show Interstitial " + placement + ". Not ready");
        TryLoadInterstitial(false);
        UnblockAd();
        if (callback) callback(false);
        return;
    }
    DebugLog(std::string(DebugTag) + "Start show Interstitial " + placement + ".");
    // Recorded before the network takes over the screen, so that the next Initialize can report
    // the show if the game ends during it.
    AdShowStarted(AdType::Interstitial, placement);
    SwitchGameAvailability(false);
    std::weak_ptr<bool> alive = _alive;
    auto answered = std::make_shared<bool>(false);
    _currentAdvertisement->ShowInterstitial(
        [this, alive, answered, placement, callback](bool isSuccess) {
            if (*answered) return;
            *answered = true;
            // Without the manager only the caller's callback is run. Nothing of the manager is
            // used after it, so no second check is needed.
            if (!alive.expired()) {
                if (UseDebug())
                    engine::Log::Info(std::string(DebugTag) + "Finish show Interstitial " + placement +
                                      ". IsSuccess: " + TrueFalse(isSuccess));
                SwitchGameAvailability(true);
                AdShowed(AdType::Interstitial, placement, isSuccess, _currentAdvertisement->IsInterstitialClicked());
                AddAdLocker();
                TryLoadInterstitial(false);
                UnblockAd();
            }
            // The show is over: the caller goes on whatever the network made of it.
            if (callback) callback(true);
        },
        placement);
}

// ---- banner ----

void AdvertisementManager::ShowBanner(const std::string& placement) {
    if (IsAdsDisabled()) return;
    // Remembers the wish even if no banner is ready yet; OnBannerLoaded reads it when one arrives.
    _shouldShowBanner = true;
    if (!TryShowBanner(placement)) {
        StopTimer(_bannerLoadingTimer);
        // Retries with the same placement every PollSeconds until a banner shows. HideBanner stops
        // the timer, and disabled ads end the chain at the check above.
        _bannerLoadingTimer = StartTimer(PollSeconds, [this, placement] { ShowBanner(placement); });
        return;
    }
    // Set only after TryShowBanner, which reads the earlier value to decide whether the network
    // must be told to show.
    _currentBannerInfo->IsActive = true;
    _currentBannerInfo->Height = BannerHeight();
    OnBannerStateChanged.Invoke(*_currentBannerInfo);
}

// A banner already active counts as shown even if the network reports none ready, and the network
// is not asked to show it twice.
bool AdvertisementManager::TryShowBanner(const std::string& placement) {
    if (!_currentBannerInfo->IsActive && !_currentAdvertisement->IsBannerReady()) {
        _currentAdvertisement->LoadBanner();
        return false;
    }
    StopTimer(_bannerLoadingTimer);
    if (!_currentBannerInfo->IsActive) _currentAdvertisement->ShowBanner(placement);
    return true;
}

void AdvertisementManager::HideBanner() {
    // The wish and the retry are cancelled before the early return, because a banner still waiting
    // to load is not active yet and would otherwise appear later.
    _shouldShowBanner = false;
    StopTimer(_bannerLoadingTimer);
    if (!_currentBannerInfo->IsActive) return;
    _currentBannerInfo->IsActive = false;
    _currentBannerInfo->Height = 0;
    _currentAdvertisement->HideBanner();
    OnBannerStateChanged.Invoke(*_currentBannerInfo);
}

// An active banner goes through ShowBanner again just to refresh its height and notify listeners.
// One that is merely wanted appears on load only if the settings allow it; otherwise the retry
// timer picks it up.
void AdvertisementManager::OnBannerLoaded() {
    const bool onLoad = _settings && _settings->ShouldShowBannerOnLoad;
    if (_shouldShowBanner && (onLoad || _currentBannerInfo->IsActive)) ShowBanner("");
}

void AdvertisementManager::OnRewardLoaded() { OnSpendImplRefresh.Invoke(); }

// Overwrites the state that listeners see without calling the network. The height is forced to
// zero when inactive, the same rule HideBanner keeps.
void AdvertisementManager::SetBannerState(bool isActive, float height, CommonBannerHeightLocation location) {
    _currentBannerInfo->IsActive = isActive;
    _currentBannerInfo->Height = isActive ? height : 0.0f;
    _currentBannerInfo->HeightLocation = location;
    OnBannerStateChanged.Invoke(*_currentBannerInfo);
}

// ---- analytics ----

const char* AdvertisementManager::AdTypeString(AdType type) {
    switch (type) {
    case AdType::Interstitial: return InterstitialAdTypeString;
    case AdType::Rewarded: return RewardedAdTypeString;
    default: return "";
    }
}

void AdvertisementManager::SendAvailable(AdType type, const std::string& placement, bool isReady) {
    using Keys = AnalyticsKeys::Ads;
    AnalyticsParameters parameters{
        {Keys::Parameters::AdType, std::string(AdTypeString(type))},
        {Keys::Parameters::Placement, placement},
        {Keys::Parameters::Result, std::string(isReady ? Keys::AdTryShowResult::Success : Keys::AdTryShowResult::NotAvailable)},
        {Keys::Parameters::Connection, HasInternet()}};
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent(Keys::VideoAdsAvailable, parameters, AnalyticsType::CustomEvents);
}

// The type and placement stored here mark a show as open until AdShowed clears them.
void AdvertisementManager::AdShowStarted(AdType type, const std::string& placement) {
    using Keys = AnalyticsKeys::Ads;
    CommonStatisticsManagerData::LastAdType = type;
    CommonStatisticsManagerData::LastAdPlacement = placement;
    AnalyticsParameters parameters{{Keys::Parameters::AdType, std::string(AdTypeString(type))},
                                   {Keys::Parameters::Placement, placement},
                                   {Keys::Parameters::Result, std::string(Keys::AdShowedResult::Start)},
                                   {Keys::Parameters::Connection, HasInternet()}};
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent(Keys::VideoAdsStarted, parameters, AnalyticsType::CustomEvents);
}

void AdvertisementManager::AdShowed(AdType type, const std::string& shownPlacement, bool isSuccess, bool isClicked) {
    using Keys = AnalyticsKeys::Ads;
    using Level = AnalyticsKeys::Levels::Parameters;
    // The placement may be the stored one itself, which is cleared below.
    const std::string placement = shownPlacement;
    // Clearing the record closes the show, so the next Initialize does not report it again.
    CommonStatisticsManagerData::LastAdType = AdType::None;
    CommonStatisticsManagerData::LastAdPlacement.clear();
    // A click outranks the outcome: clicked but not completed is reported as Clicked, not
    // Canceled. The cut-short report from Initialize passes false for both and so gives Canceled.
    const char* result = isClicked ? Keys::AdShowedResult::Clicked
                                   : (isSuccess ? Keys::AdShowedResult::Watched : Keys::AdShowedResult::Canceled);
    // Keeps its default values when no game container exists, as may be the case for the report
    // made during Initialize.
    CurrentLevelAnalyticsInfo level;
    if (GameContainer::HasInstance())
        if (GameContainer* container = GameContainer::Instance()) level = container->GetCurrentLevelAnalyticsInfo();
    AnalyticsParameters parameters{{Keys::Parameters::AdType, std::string(AdTypeString(type))},
                                   {Keys::Parameters::Placement, placement},
                                   {Keys::Parameters::Result, std::string(result)},
                                   {Keys::Parameters::Connection, HasInternet()},
                                   {Level::Number, level.LevelNumber},
                                   {Level::Level, level.LevelName},
                                   {Level::Count, level.LevelCount},
                                   {Level::Diff, level.LevelDiff},
                                   {Level::Loop, level.LevelLoop},
                                   {Level::Random, level.LevelRandom},
                                   {Level::Type, level.LevelType},
                                   {Level::GameMode, level.LevelGameMode}};
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent(Keys::VideoAdsWatch, parameters, AnalyticsType::CustomEvents);
}

} // namespace qv
