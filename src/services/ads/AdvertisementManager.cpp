#include "services/ads/AdvertisementManager.h"

#include <algorithm>
#include <cctype>

#include "core/singletons/DelayManager.h"
#include "ui/screens/ScreensManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/ads/AdvertisementManagerSaveData.h"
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

bool AdvertisementManager::IsAdsDisabled() const { return AdvertisementManagerSaveData::IsAdsDisabled; }

void AdvertisementManager::SetIsAdsDisabled(bool isDisabled) {
    AdvertisementManagerSaveData::IsAdsDisabled = isDisabled;
    OnConditionRefresh.Invoke();
    OnAdsDisablingChanged.Invoke(isDisabled);
}

void AdvertisementManager::SetImplementation(std::shared_ptr<AdvertisementImplemantationBase> implementation) {
    _implementation = implementation ? std::move(implementation) : std::make_shared<DummyAdvertisement>();
}

void AdvertisementManager::ShowVideo(std::function<void(bool)> callback, const std::string& placement) {
    std::string lowered = placement;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    ScreensManager::Instance()->BlockUi(ScreenBlockType::Ad);
    std::shared_ptr<AdvertisementImplemantationBase> network = _implementation;
    if (!network || !network->IsVideoReady()) {
        ScreensManager::Instance()->UnBlockUi(ScreenBlockType::Ad);
        if (callback) callback(false);
        return;
    }
    network->ShowVideo(
        [callback](bool isSuccess) {
            if (auto* service = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr) service->UnBlockUi(ScreenBlockType::Ad);
            if (callback) callback(isSuccess);
        },
        lowered);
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
