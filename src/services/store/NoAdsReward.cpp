#include "services/store/NoAdsReward.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"

namespace qv {

namespace {
void SetAdsDisabled(bool disabled) {
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) {
        ads->SetIsAdsDisabled(disabled);
        return;
    }
    // Without the advertising manager the saved flag still follows, so the next start knows.
    AdvertisementManagerSaveData::IsAdsDisabled = disabled;
    engine::Log::Warning("NoAdsReward: no advertising manager; only the saved flag is set");
}
} // namespace

void NoAdsReward::Collect() { SetAdsDisabled(true); }

void NoAdsReward::UnCollect() { SetAdsDisabled(false); }

QV_REFLECT_TYPE(NoAdsReward, RewardSO).Field("_text", &NoAdsReward::_text);

} // namespace qv
