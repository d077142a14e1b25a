#pragma once
// The advertising manager as far as the UI needs it so far: the banner state record and its
// change event. The ad networks, placements and pacing join this class with the monetisation
// services.

#include <functional>
#include <memory>
#include <string>

#include "core/singletons/Singleton.h"
#include "core/state/IConditionController.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Task.h"
#include "services/ads/AdvertisementImplemantationBase.h"
#include "services/ads/AdvertisementManagerConfig.h"
#include "services/ads/BannerShowInfo.h"

namespace qv {

class AdvertisementManager : public Singleton<AdvertisementManager>, public IConditionController {
public:
    // Raised each time the no-ads state is set, before OnAdsDisablingChanged.
    engine::Event<> OnConditionRefresh;
    engine::Event<>& OnConditionRefreshEvent() override { return OnConditionRefresh; }
    engine::Event<bool> OnAdsDisablingChanged;

    // The saved no-ads state.
    bool IsAdsDisabled() const;
    void SetIsAdsDisabled(bool isDisabled);

    // Set before the manager is created to use it instead of the game's registered one.
    static std::shared_ptr<AdvertisementManagerConfig> Config;

    void Initialize() override;
    // Completes once the ad network has reported its initialisation (the dummy network one
    // frame after it was started); it has no time-out.
    engine::Task<void> LoadingAwait() override { return _networkInitialized; }

    // One record for the whole run, updated in place.
    const std::shared_ptr<BannerShowInfo>& CurrentBannerInfo() const { return _currentBannerInfo; }
    // Raised after a banner was shown (record active, height set) or hidden (inactive, height 0).
    engine::Event<const BannerShowInfo&> OnBannerStateChanged;

    // Calls back whether an interstitial was started under that placement.
    void ShowInterstitial(const std::string& placement, std::function<void(bool)> callback = nullptr);
    // A rewarded video under the placement (lower-cased); calls back once, true only when the
    // network granted the reward. The UI is blocked with the Ad flag until the answer.
    void ShowVideo(std::function<void(bool)> callback, const std::string& placement);
    // The network the settings choose joins with the monetisation services; until then the
    // stand-by network runs unless one is put in here.
    void SetImplementation(std::shared_ptr<AdvertisementImplemantationBase> implementation);
    AdvertisementImplemantationBase* Implementation() const { return _implementation.get(); }

    // Applies a banner change to the record and announces it.
    void SetBannerState(bool isActive, float height, CommonBannerHeightLocation location);

private:
    std::shared_ptr<BannerShowInfo> _currentBannerInfo;
    std::shared_ptr<AdvertisementImplemantationBase> _implementation = std::make_shared<DummyAdvertisement>();
    engine::Task<void> _networkInitialized = engine::Task<void>::CreateUnstarted([] {});
};

} // namespace qv
