/*
 * Hands out the advertising manager as a payer and forwards placement names to it, dropping them
 * when the instance is null.
 */
#include "economy/prices/AdvertisementPayer.h"

#include "services/ads/AdvertisementManager.h"

namespace qv {

ISpendImplementation* AdvertisementPayer() { return AdvertisementManager::Instance(); }

void SetNextVideoPlacement(const std::string& placement) {
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->SetNextVideoPlacement(placement);
}

} // namespace qv
