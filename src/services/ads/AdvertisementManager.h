#pragma once
// The game's one entry point to advertising: rewarded videos, interstitials and the banner by
// placement, kept loading, interstitials paced by the ad lock, the saved no-ads state, audio
// paused and the UI blocked (Ad flag) while an ad is on screen, and the ad analytics events.
// It drives the network implementation its settings asset makes (the stand-by one without).
//
// Reading the instance sets the manager up but does not start the network: the advertising
// start-up entity calls StartNetwork once consent has been asked. It is also a payer (a price
// paid by watching a video) and a condition controller (the no-ads state).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "core/state/IConditionController.h"
#include "economy/currencies/ICurrencyHandler.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Task.h"
#include "services/ads/AdType.h"
#include "services/ads/AdvertisementImplemantationBase.h"
#include "services/ads/AdvertisementManagerConfig.h"
#include "services/ads/BannerShowInfo.h"

namespace qv {

namespace CustomUpdate {
class UnscaledTimer;
}

class AdvertisementManager : public Singleton<AdvertisementManager>, public IConditionController, public ISpendImplementation {
public:
    static constexpr const char* DebugTag = "AdvertisementManager: ";
    static constexpr float MinBannerSize = 50;
    static constexpr const char* InterstitialAdTypeString = "interstitial";
    static constexpr const char* RewardedAdTypeString = "rewarded";
    // Real seconds start-up waits for the network's start before it goes on without.
    static constexpr float NetworkStartTimeout = 10;
    static constexpr float PollSeconds = 5;

    // Set before the manager is created to use it instead of the game's registered one.
    static std::shared_ptr<AdvertisementManagerConfig> Config;
    // Raised once the network reported its start (after OnInitialized); for widgets made
    // before the manager.
    static engine::Event<> OnStaticInitialized;

    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }
    // As a payer (the rewarded-video price), OnSpendImplRefresh is raised when a rewarded video
    // became ready and after every rewarded show.
    engine::Event<bool> OnAdsDisablingChanged;
    // Raised after a banner was shown (record active, height set) or hidden (inactive, height 0).
    engine::Event<const BannerShowInfo&> OnBannerStateChanged;
    engine::Event<> OnInitialized;
    engine::Event<> OnRewardAdWatched;

    ~AdvertisementManager() override;
    void Initialize() override;
    // Starts the network (once): its start callback, then the banner set-up after the
    // settings' delay. Only the advertising start-up entity calls it.
    void StartNetwork();
    bool IsNetworkStarted() const { return _networkStarted; }
    // Completes once the network reported its start, or failed to, or after
    // NetworkStartTimeout real seconds of silence.
    engine::Task<void> LoadingAwait() override { return _initializeTask; }
    bool IsInitialized() const { return _isInitialized; }

    // The saved no-ads state: stops interstitials and banners, not rewarded videos.
    bool IsAdsDisabled() const;
    void SetIsAdsDisabled(bool isDisabled);

    // A rewarded video under the placement (lower-cased; empty takes NextVideoPlacement).
    // Calls back once, true only when the network granted the reward.
    void ShowVideo(std::function<void(bool)> callback, const std::string& placement);
    // An interstitial when the conditions, the ad lock and the no-ads state allow. Calls back
    // once: false when none was started, true when a started one has ended (whatever the
    // network said of it: the flag means "over", not "watched").
    void ShowInterstitial(const std::string& placement, std::function<void(bool)> callback = nullptr);
    // Shows the banner, retrying every PollSeconds until one is ready; HideBanner stops that.
    void ShowBanner(const std::string& placement);
    void HideBanner();
    bool TryShowBanner(const std::string& placement);

    // Placement of the next rewarded video whose caller gives none (a video-priced payer sets it).
    const std::string& NextVideoPlacement() const { return _nextVideoPlacement; }
    void SetNextVideoPlacement(std::string placement) { _nextVideoPlacement = std::move(placement); }

    bool CanShowAd() const;
    bool CanShowInterstitial() const;
    // A rewarded video is ready and the network is reachable.
    bool IsVideoAdAvailable() const;
    static bool HasInternet();
    // Pixels: the settings' share of the screen height, at least MinBannerSize.
    float BannerHeight() const;
    // Starts the ad lock for the seconds given (the configured time between ads without).
    void AddAdLocker(float seconds);
    void AddAdLocker();
    bool IsAdLockRunning() const;
    void TryLoadAll(bool isForce);

    // The payer of a price paid with a video: ready when a video is (the value is ignored).
    bool CanSpendValue(double value) const override;
    void TrySpendValue(std::function<void(bool)> callback, double value) override;

    const std::shared_ptr<BannerShowInfo>& CurrentBannerInfo() const { return _currentBannerInfo; }
    AdvertisementImplemantationBase* CurrentAdvertisement() const { return _currentAdvertisement.get(); }
    AdvertisementImplemantationBase* Implementation() const { return _currentAdvertisement.get(); }
    const std::shared_ptr<AdvertisementSettingsBase>& Settings() const { return _settings; }

    // Puts another network in (tests and tools; the stand-by one for null).
    void SetImplementation(std::shared_ptr<AdvertisementImplemantationBase> implementation);
    // Applies a banner change to the record and announces it.
    void SetBannerState(bool isActive, float height, CommonBannerHeightLocation location);

    static const char* AdTypeString(AdType type);

protected:
    virtual void ShowNoVideo();
    virtual void ShowNoInternet();
    virtual void AdShowStarted(AdType type, const std::string& placement);
    virtual void AdShowed(AdType type, const std::string& placement, bool isSuccess, bool isClicked);

private:
    void Subscribe();
    void Unsubscribe();
    void OnNetworkInitialized(bool isInitialized);
    void CompleteLoadingWait();
    void TryLoadVideo(bool isForce);
    void TryLoadInterstitial(bool isForce);
    void TryLoadBanner(bool isForce);
    void OnBannerLoaded();
    void OnRewardLoaded();
    void SendAvailable(AdType type, const std::string& placement, bool isReady);
    bool UseDebug() const;
    void DebugLog(const std::string& line) const;
    static void SwitchGameAvailability(bool isAvailable);
    bool LoadConditionsPass() const;
    void WatchLoadConditions();
    std::shared_ptr<CustomUpdate::UnscaledTimer> StartTimer(float seconds, std::function<void()> onComplete);
    static void StopTimer(std::shared_ptr<CustomUpdate::UnscaledTimer>& timer);

    std::shared_ptr<AdvertisementImplemantationBase> _currentAdvertisement;
    std::shared_ptr<AdvertisementSettingsBase> _settings;
    std::shared_ptr<CustomUpdate::UnscaledTimer> _adLockerTimer;
    std::shared_ptr<CustomUpdate::UnscaledTimer> _interstitialLoadTimer;
    std::shared_ptr<CustomUpdate::UnscaledTimer> _rewardedVideoLoadTimer;
    std::shared_ptr<CustomUpdate::UnscaledTimer> _bannerLoadingTimer;
    bool _isVideoAdNotAvailableEventSent = false;
    engine::Task<void> _initializeTask;
    bool _loadingWaitCompleted = false;
    bool _isInitialized = false;
    bool _networkStarted = false;
    std::shared_ptr<BannerShowInfo> _currentBannerInfo;
    bool _shouldShowBanner = true;
    std::string _nextVideoPlacement;
    engine::SubscriptionToken _bannerLoadedToken = 0;
    engine::SubscriptionToken _rewardLoadedToken = 0;
    engine::SubscriptionToken _pauseToken = 0;
    engine::SubscriptionToken _reachabilityToken = 0;
    std::vector<std::pair<IConditionController*, engine::SubscriptionToken>> _loadConditionTokens;
    // Answers and delays that outlive a call check this first: the manager may be gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qv
