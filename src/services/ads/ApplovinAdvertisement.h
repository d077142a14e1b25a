#pragma once
// The network over the ad-mediation SDK (engine::IAdMediation, from DeviceServices::Ads): the
// stored consent goes to the SDK before it starts; one listener takes every notice, whatever
// the ad's kind, and hands it to the main thread; every impression's revenue goes to analytics.
//
// A show ends when the ad is hidden (or failed to display): an interstitial answers true when it
// had been displayed, a rewarded ad answers whether the reward was granted meanwhile. Every show
// has a watchdog: an ad not displayed within DisplayTimeout, or not over within ShowTimeout,
// ends as failed, and whatever the SDK says of it later is ignored.

#include <memory>
#include <string>

#include "platform/device/ads/AdMediation.h"
#include "services/ads/AdvertisementSettings.h"

namespace qv {

class ApplovinSettings : public AdvertisementSettingsBase {
public:
    engine::BannerPosition BannerPosition = engine::BannerPosition::TopLeft;
    std::string ApplovingSdkKey;
    std::string InterstitialAdUnitId = "0";
    std::string RewardedAdUnitId = "0";
    std::string BannerAdUnitId = "0";
    // Seconds; 0 or less leaves the SDK's own.
    int BannerRefreshRate = 10;

protected:
    std::shared_ptr<AdvertisementImplemantationBase> NewImplementation() override;
};

class ApplovinAdvertisement : public AdvertisementImplemantationBase,
                              public std::enable_shared_from_this<ApplovinAdvertisement> {
public:
    static constexpr std::size_t AdUnitMinLength = 10;
    static constexpr float DisplayTimeout = 20;
    static constexpr float ShowTimeout = 180;

    // The SDK to drive; DeviceServices::Ads() when none is given.
    explicit ApplovinAdvertisement(std::shared_ptr<engine::IAdMediation> sdk = nullptr);

    bool IsVideoReady() const override;
    bool IsInterstitialReady() const override;
    bool IsBannerReady() const override { return _isBannerReady; }
    bool IsRewardedVideoClicked() const override { return _isRewardedVideoClicked; }
    bool IsInterstitialClicked() const override { return _isInterstitialClicked; }
    bool IsBannerClicked() const override { return false; }
    float BannerHeight() const override;

    void Initialize(const std::shared_ptr<AdvertisementSettingsBase>& settings, std::function<void(bool)> callback) override;
    void BannerInitialize() override;
    void ShowVideo(std::function<void(bool)> callback, const std::string& placement) override;
    void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    void LoadVideo() override;
    void LoadInterstitial() override;

    bool HasBannerUnit() const { return _hasBannerUnit; }
    bool IsBannerSetUp() const { return _isBannerSetUp; }

private:
    struct Pending {
        std::function<void(bool)> callback;
        int showId = 0;
        bool displayed = false;
        bool rewarded = false;
    };

    std::string Unit(engine::AdKind kind) const;
    void Listen();
    void OnSdkInitialized(const engine::AdSdkConfiguration& configuration);
    void OnLoaded(const engine::AdInfo& info);
    void OnLoadFailed(engine::AdKind kind);
    void OnDisplayed(const engine::AdInfo& info);
    void OnDisplayFailed(const engine::AdInfo& info);
    void OnClicked(const engine::AdInfo& info);
    void OnHidden(const engine::AdInfo& info);
    void OnReward(const engine::AdInfo& info);
    void OnRevenue(const engine::AdInfo& info);
    Pending* PendingFor(engine::AdKind kind);
    void Complete(engine::AdKind kind, bool isSuccess);
    void StartShow(engine::AdKind kind, std::function<void(bool)> callback);
    void Watch(engine::AdKind kind, int showId, float seconds, bool onlyUntilDisplayed);

    std::shared_ptr<engine::IAdMediation> _sdk;
    // Held weakly: the settings asset owns this network.
    std::weak_ptr<ApplovinSettings> _applovinSettings;
    std::shared_ptr<ApplovinSettings> AppSettings() const { return _applovinSettings.lock(); }
    std::function<void(bool)> _initializeCallback;
    Pending _rewarded;
    Pending _interstitial;
    int _nextShowId = 1;
    bool _isRewardedVideoClicked = false;
    bool _isInterstitialClicked = false;
    bool _isBannerReady = false;
    bool _hasBannerUnit = false;
    bool _isBannerSetUp = false;
    bool _listening = false;
};

} // namespace qv
