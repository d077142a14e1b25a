#pragma once
// The ad-mediation SDK as the game's network adapter uses it: consent flag, SDK key and start
// with an initialised notice; per ad unit load, ready query and show with a placement, for
// interstitials and rewarded ads; a banner created at a position with a background colour,
// extra parameters and a placement, shown and hidden; the mediation debugger.
//
// Every outcome arrives through the Listener, on whatever thread the SDK's bridge uses
// (IAdMediation::CallbacksOffMainThread tells callers whether to expect another thread; work
// that must run on the main thread is handed over with MainThread::Post). A real binding
// implements this interface and is installed with DeviceServices::SetAds.

#include <functional>
#include <string>

#include "platform/engine/basics/Math.h"

namespace engine {

enum class AdKind { Interstitial = 0, Rewarded = 1, Banner = 2 };

enum class BannerPosition {
    TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, CenterLeft = 4, CenterRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8
};

struct AdSdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode; // of the device's location, lower case ("ca")
    std::string error;       // why the start failed, when it did
};

struct AdInfo {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitIdentifier;
    std::string placement;
    std::string networkName;
    double revenue = 0; // in US dollars; negative when the network could not tell
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

class IAdMediation {
public:
    struct Listener {
        std::function<void(const AdSdkConfiguration&)> onSdkInitialized;
        std::function<void(const AdInfo&)> onAdLoaded;
        std::function<void(AdKind, const std::string& adUnit, const AdError&)> onAdLoadFailed;
        std::function<void(const AdInfo&)> onAdDisplayed;
        std::function<void(const AdInfo&, const AdError&)> onAdDisplayFailed;
        std::function<void(const AdInfo&)> onAdClicked;
        std::function<void(const AdInfo&)> onAdHidden;
        std::function<void(const AdInfo&, const AdReward&)> onAdReceivedReward;
        std::function<void(const AdInfo&)> onAdRevenuePaid;
        std::function<void(const AdInfo&)> onBannerExpanded;
        std::function<void(const AdInfo&)> onBannerCollapsed;
    };

    virtual ~IAdMediation() = default;

    // Replaces the listener (thread-safe). Notices without a handler are dropped.
    virtual void SetListener(Listener listener) = 0;
    virtual bool CallbacksOffMainThread() const = 0;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the SDK; onSdkInitialized follows once (also when the start failed or timed out).
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual AdSdkConfiguration Configuration() const = 0;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;

    // Creating a banner starts loading it; the SDK refreshes it on its own.
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, Color color) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerPlacement(const std::string& adUnit, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    // Height in pixels of an adaptive banner across the full screen width.
    virtual float AdaptiveBannerHeight() const = 0;

    virtual void ShowMediationDebugger() = 0;
};

} // namespace engine
