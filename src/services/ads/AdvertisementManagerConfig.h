#pragma once
// The advertising configuration asset: the network settings per platform, the pacing, and the
// conditions that gate interstitials and loading.

#include "gameplay/conditions/CommonConditionsUtils.h"
#include "platform/assets/Asset.h"
#include "services/ads/AdvertisementSettings.h"

namespace qv {

class AdvertisementManagerConfig : public engine::ScriptableObject {
public:
    const std::shared_ptr<AdvertisementSettingsBase>& Settings() const { return _platformSettings.Settings(); }
    float TimeBetweenAds() const { return _timeBetweenAds; }
    float StartAdLockDuration() const { return _startAdLockDuration; }

    MultiPlatformAdvertisementSettings _platformSettings;
    // Seconds of ad lock after every ad that ran.
    float _timeBetweenAds = 30;
    // Seconds of ad lock from the manager's creation.
    float _startAdLockDuration = 0;
    // All must pass before an interstitial is tried.
    CommonConditions ShowInterstitialConditions;
    // All must pass before ads are loaded.
    CommonConditions LoadAdConditions;
};

} // namespace qv
