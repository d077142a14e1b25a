#pragma once
// The settings asset of one ad network: banner wishes shared by every network, and the network
// implementation it makes (once, on first read). The manager's configuration holds one per
// platform; the game reads the Android one.

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/engine/basics/Math.h"
#include "services/ads/AdvertisementImplemantationBase.h"
#include "services/ads/BannerShowInfo.h"

namespace qv {

class AdvertisementSettingsBase : public engine::ScriptableObject {
public:
    // Made on first read and kept for the run.
    std::shared_ptr<AdvertisementImplemantationBase> Implementation() {
        if (!_implementation) _implementation = NewImplementation();
        return _implementation;
    }

    // Debug log lines of the manager; the network's own debugger.
    bool UseDebug = false;
    // Show the banner as soon as one has loaded.
    bool ShouldShowBannerOnLoad = false;
    // Real seconds from the network's start to its banner set-up.
    float BannerLoadingDelay = 30;
    engine::Color BannerBackgroundColor{0, 0, 0, 1};
    CommonBannerHeightLocation BannerHeightLocation = CommonBannerHeightLocation::Bottom;
    // Share of the screen height.
    float BannerHeightRatio = 0.1f;

protected:
    virtual std::shared_ptr<AdvertisementImplemantationBase> NewImplementation() = 0;

private:
    std::shared_ptr<AdvertisementImplemantationBase> _implementation;
};

class DummyAdvertisementSettings : public AdvertisementSettingsBase {
protected:
    std::shared_ptr<AdvertisementImplemantationBase> NewImplementation() override {
        return std::make_shared<DummyAdvertisement>();
    }
};

// The Android and iOS settings; the game reads Settings() (the Android one).
struct MultiPlatformAdvertisementSettings {
    std::shared_ptr<AdvertisementSettingsBase> _android;
    std::shared_ptr<AdvertisementSettingsBase> _ios;
    const std::shared_ptr<AdvertisementSettingsBase>& Settings() const { return _android; }
};

} // namespace qv
