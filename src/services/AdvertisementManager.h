#pragma once
// The advertising manager as far as the UI needs it so far: the banner state record and its
// change event. The ad networks, placements and pacing join this class with the monetisation
// services.

#include <memory>

#include "core/singletons/Singleton.h"
#include "platform/engine/Event.h"
#include "services/BannerShowInfo.h"

namespace qv {

class AdvertisementManager : public Singleton<AdvertisementManager> {
public:
    void Initialize() override;

    // One record for the whole run, updated in place.
    const std::shared_ptr<BannerShowInfo>& CurrentBannerInfo() const { return _currentBannerInfo; }
    // Raised after a banner was shown (record active, height set) or hidden (inactive, height 0).
    engine::Event<const BannerShowInfo&> OnBannerStateChanged;

    // Applies a banner change to the record and announces it.
    void SetBannerState(bool isActive, float height, CommonBannerHeightLocation location);

private:
    std::shared_ptr<BannerShowInfo> _currentBannerInfo;
};

} // namespace qv
