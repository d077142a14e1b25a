#pragma once
// One ad network as the advertising manager drives it: readiness per kind, shows that call back
// once with the network's verdict, loads, and the banner. A network raises OnRewardLoaded when a
// rewarded video became ready and OnBannerLoaded when a banner did; every call and every event
// is on the main thread (an SDK answering on its own thread hands over first).
//
// Only the rewarded operations must be given: a network without interstitials or banners keeps
// the defaults, which report nothing ready and show nothing.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/runtime/Event.h"

namespace qv {

class AdvertisementSettingsBase;

class AdvertisementImplemantationBase {
public:
    virtual ~AdvertisementImplemantationBase() = default;

    engine::Event<> OnBannerLoaded;
    engine::Event<> OnRewardLoaded;
    void InvokeLoadBannerEvent() { OnBannerLoaded.Invoke(); }
    void InvokeLoadRewardEvent() { OnRewardLoaded.Invoke(); }

    virtual bool IsVideoReady() const = 0;
    virtual bool IsInterstitialReady() const { return false; }
    virtual bool IsBannerReady() const { return false; }
    virtual bool IsRewardedVideoClicked() const { return false; }
    virtual bool IsInterstitialClicked() const { return false; }
    virtual bool IsBannerClicked() const { return false; }
    virtual float BannerHeight() const { return 0; }

    // Calls back once: true when the network is ready to serve ads, false when it failed to
    // start (the manager then asks for no loads).
    virtual void Initialize(const std::shared_ptr<AdvertisementSettingsBase>& settings, std::function<void(bool)> callback) {
        (void)settings;
        if (callback) callback(true);
    }
    virtual void BannerInitialize() {}
    // Calls back once per show: true only when the reward was granted.
    virtual void ShowVideo(std::function<void(bool)> callback, const std::string& placement) = 0;
    // Calls back once per show: true when an interstitial was on screen and has been closed.
    virtual void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) {
        (void)placement;
        if (callback) callback(false);
    }
    virtual void ShowBanner(const std::string& placement) { (void)placement; }
    virtual void HideBanner() {}
    virtual void LoadVideo() {}
    virtual void LoadInterstitial() {}
    virtual void LoadBanner() {}
    virtual void ApplicationPauseChanged(bool isPaused) { (void)isPaused; }
};

// The stand-by network: nothing is ever ready, so the manager never reaches its shows.
class DummyAdvertisement : public AdvertisementImplemantationBase {
public:
    bool IsVideoReady() const override { return false; }
    float BannerHeight() const override { return 255; }
    // Reports its start on the next frame, then a (never ready) video.
    void Initialize(const std::shared_ptr<AdvertisementSettingsBase>& settings, std::function<void(bool)> callback) override;
    void ShowVideo(std::function<void(bool)> callback, const std::string&) override {
        if (callback) callback(true);
        InvokeLoadRewardEvent();
    }
    void ShowInterstitial(std::function<void(bool)> callback, const std::string&) override {
        if (callback) callback(true);
    }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qv
