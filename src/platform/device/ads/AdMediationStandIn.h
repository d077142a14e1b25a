#pragma once
// The ad network as it behaves on a phone, without a network: the SDK starts after a delay
// (or fails, or stays silent until its time-out), ads load on their own schedule, a show puts
// a full-screen placeholder up for the ad's duration and ends with the close (and, for a
// rewarded ad watched to its end, the reward first). Its notices come from a worker thread by
// default, as the real SDK's bridge does; callers hand main-thread work over with
// MainThread::Post.
//
// The placeholder is drawn over the game by the UI toolkit (AdPlaceholderView: a tap on it is a
// click, its close button closes the ad early) and is also a state (Overlay(), Banner());
// every change is written to the log, which is all a headless run shows. Tests script it
// through Settings() and the player's actions CloseAd() and ClickAd().

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/device/ads/AdMediation.h"
#include "platform/device/common/AnswerDispatcher.h"
#include "platform/device/common/StandInAnswer.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

struct AdMediationStandInSettings {
    StandInAnswer initialize = StandInAnswer::After(1.f);
    std::string countryCode = "ca";
    StandInAnswer load = StandInAnswer::After(2.f);       // interstitials and rewarded ads
    StandInAnswer bannerLoad = StandInAnswer::After(2.f);
    StandInAnswer display = StandInAnswer::After(0.2f);   // from the show request to the ad on screen
    float interstitialSeconds = 5.f;
    float rewardedSeconds = 15.f;
    bool rewardedClosedEarly = false; // the player closes rewarded ads halfway, without the reward
    bool playerClicks = false;        // the player taps every ad shown
    double revenue = 0.01;            // US dollars per impression
    std::string networkName = "StandInNetwork";
    float bannerHeight = 150.f;
    bool callbacksOnWorkerThread = true;
};

// The full-screen placeholder while an ad is on screen.
struct AdOverlay {
    bool visible = false;
    AdKind kind = AdKind::Interstitial;
    std::string adUnit;
    std::string placement;
    std::string text;
    float durationSeconds = 0;
};

struct BannerView {
    bool created = false;
    bool loaded = false;
    bool visible = false;
    BannerPosition position = BannerPosition::TopLeft;
    Color background = Color::Clear();
    std::string placement;
    std::map<std::string, std::string> extraParameters;
};

class AdMediationStandIn : public IAdMediation {
public:
    explicit AdMediationStandIn(AdMediationStandInSettings settings = {});
    ~AdMediationStandIn() override;

    void SetListener(Listener listener) override;
    bool CallbacksOffMainThread() const override;
    void SetHasUserConsent(bool consent) override;
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    AdSdkConfiguration Configuration() const override;

    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;

    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnit, Color color) override;
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                 const std::string& value) override;
    void SetBannerPlacement(const std::string& adUnit, const std::string& placement) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    float AdaptiveBannerHeight() const override;
    void ShowMediationDebugger() override;

    // Scripting. Settings apply to requests made after the change.
    AdMediationStandInSettings Settings() const;
    void SetSettings(AdMediationStandInSettings settings);
    // The player closes the ad on screen now (a rewarded ad before its end gives no reward).
    void CloseAd();
    // The player taps the ad on screen.
    void ClickAd();

    AdOverlay Overlay() const;
    // The placeholder's scene object while an ad is on screen (main thread).
    Ref<GameObject> Placeholder() const;
    std::optional<BannerView> Banner(const std::string& adUnit) const;
    bool HasUserConsent() const;
    std::string SdkKey() const;
    int MediationDebuggerShown() const;
    // The worker thread's id once a notice went out on it.
    std::thread::id CallbackThread() const;

    struct State;

private:
    void Load(AdKind kind, const std::string& adUnit);
    void Show(AdKind kind, const std::string& adUnit, const std::string& placement);

    std::shared_ptr<State> _state;
};

} // namespace engine
