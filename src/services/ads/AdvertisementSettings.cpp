/*
 * Starts the stand-by network and registers the fields of the advertising settings assets for
 * reflection. The stand-by start answers success one frame later and then announces a loaded
 * rewarded video, so code waiting for either event runs without a real SDK.
 */
#include "services/ads/AdvertisementSettings.h"

#include "core/singletons/DelayManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/ads/AdvertisementManagerConfig.h"
#include "services/ads/ApplovinAdvertisement.h"

namespace qv {

void DummyAdvertisement::Initialize(const std::shared_ptr<AdvertisementSettingsBase>&, std::function<void(bool)> callback) {
    std::weak_ptr<bool> alive = _alive;
    // Waiting a frame lets Initialize return before the answer arrives. The weak handle is tested
    // first because the network may be destroyed during that frame.
    DelayManager::Instance()->ExecuteInOneFrame([this, alive, callback] {
        if (alive.expired()) return;
        if (callback) callback(true);
        // Tested again because the callback itself may release the network, and raising the event
        // would then touch a dead object.
        if (!alive.expired()) InvokeLoadRewardEvent();
    });
}

QV_REFLECT_TYPE(AdvertisementSettingsBase, engine::ScriptableObject)
    .Field("UseDebug", &AdvertisementSettingsBase::UseDebug)
    .Field("ShouldShowBannerOnLoad", &AdvertisementSettingsBase::ShouldShowBannerOnLoad)
    .Field("BannerLoadingDelay", &AdvertisementSettingsBase::BannerLoadingDelay)
    .Field("BannerBackgroundColor", &AdvertisementSettingsBase::BannerBackgroundColor)
    .Field("BannerHeightLocation", &AdvertisementSettingsBase::BannerHeightLocation)
    .Field("BannerHeightRatio", &AdvertisementSettingsBase::BannerHeightRatio);
QV_REFLECT_TYPE(DummyAdvertisementSettings, AdvertisementSettingsBase);
// Only the fields added by this type are listed; the shared banner fields come from the base type
// named in the macro.
QV_REFLECT_TYPE(ApplovinSettings, AdvertisementSettingsBase)
    .Field("BannerPosition", &ApplovinSettings::BannerPosition)
    .Field("ApplovingSdkKey", &ApplovinSettings::ApplovingSdkKey)
    .Field("InterstitialAdUnitId", &ApplovinSettings::InterstitialAdUnitId)
    .Field("RewardedAdUnitId", &ApplovinSettings::RewardedAdUnitId)
    .Field("BannerAdUnitId", &ApplovinSettings::BannerAdUnitId)
    .Field("BannerRefreshRate", &ApplovinSettings::BannerRefreshRate);
// Both platforms are registered, although Settings() returns the Android entry alone.
QV_REFLECT_RECORD(MultiPlatformAdvertisementSettings)
    .Field("_android", &MultiPlatformAdvertisementSettings::_android)
    .Field("_ios", &MultiPlatformAdvertisementSettings::_ios);
QV_REFLECT_TYPE(AdvertisementManagerConfig, engine::ScriptableObject)
    .Field("_platformSettings", &AdvertisementManagerConfig::_platformSettings)
    .Field("_timeBetweenAds", &AdvertisementManagerConfig::_timeBetweenAds)
    .Field("_startAdLockDuration", &AdvertisementManagerConfig::_startAdLockDuration)
    .Field("ShowInterstitialConditions", &AdvertisementManagerConfig::ShowInterstitialConditions)
    .Field("LoadAdConditions", &AdvertisementManagerConfig::LoadAdConditions);

} // namespace qv
