#include "economy/prices/AdvertisementPayer.h"

#include "core/singletons/Singleton.h"
#include "services/ads/AdvertisementManager.h"

namespace qv {

namespace {

class VideoSpendPayer : public Singleton<VideoSpendPayer>, public ISpendImplementation {
public:
    bool CanSpendValue(double) const override {
        AdvertisementImplemantationBase* network = AdvertisementManager::Instance()->Implementation();
        return network && network->IsVideoReady();
    }
    void TrySpendValue(std::function<void(bool)> callback, double) override {
        AdvertisementManager::Instance()->ShowVideo(
            [callback = std::move(callback)](bool isWatched) {
                if (callback) callback(isWatched);
                Instance()->OnSpendImplRefresh.Invoke();
            },
            NextVideoPlacement);
    }

    std::string NextVideoPlacement;
};

} // namespace

ISpendImplementation* AdvertisementPayer() { return VideoSpendPayer::Instance(); }

void SetNextVideoPlacement(const std::string& placement) { VideoSpendPayer::Instance()->NextVideoPlacement = placement; }

} // namespace qv
