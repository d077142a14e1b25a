#include "services/AdvertisementManager.h"

namespace qv {

void AdvertisementManager::Initialize() { _currentBannerInfo = std::make_shared<BannerShowInfo>(); }

void AdvertisementManager::SetBannerState(bool isActive, float height, CommonBannerHeightLocation location) {
    if (!_currentBannerInfo) _currentBannerInfo = std::make_shared<BannerShowInfo>();
    _currentBannerInfo->IsActive = isActive;
    _currentBannerInfo->Height = isActive ? height : 0.0f;
    _currentBannerInfo->HeightLocation = location;
    OnBannerStateChanged.Invoke(*_currentBannerInfo);
}

} // namespace qv
