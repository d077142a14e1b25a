#include "services/AdvertisementManager.h"

#include "core/singletons/DelayManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "startup/GameManager.h"

namespace qv {

std::shared_ptr<AdvertisementManagerConfig> AdvertisementManager::Config;

QV_REFLECT_TYPE(AdvertisementManagerConfig, engine::ScriptableObject);

void AdvertisementManager::Initialize() {
    _currentBannerInfo = std::make_shared<BannerShowInfo>();
    if (!Config && GameManager::HasInstance()) Config = GameManager::GetConfig<AdvertisementManagerConfig>();
    // No network is configured yet: the dummy network reports its start on the next frame.
    engine::Task<void> initialized = _networkInitialized;
    DelayManager::Instance()->ExecuteInOneFrame([initialized] { initialized.Start(); });
}

void AdvertisementManager::SetBannerState(bool isActive, float height, CommonBannerHeightLocation location) {
    if (!_currentBannerInfo) _currentBannerInfo = std::make_shared<BannerShowInfo>();
    _currentBannerInfo->IsActive = isActive;
    _currentBannerInfo->Height = isActive ? height : 0.0f;
    _currentBannerInfo->HeightLocation = location;
    OnBannerStateChanged.Invoke(*_currentBannerInfo);
}

} // namespace qv

namespace qv {

void AdvertisementManager::ShowInterstitial(const std::string& placement, std::function<void(bool)> callback) {
    (void)placement;
    // No ad network shows interstitials yet: none was started.
    if (callback) callback(false);
}

} // namespace qv
