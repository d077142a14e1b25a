#include "economy/offers/OfferStore.h"

#include <memory>

#include "platform/engine/basics/Log.h"
#include "services/store/AvailableInAppProduct.h"
#include "services/store/InAppManager.h"

namespace qv {

namespace {

OfferStore::Route& InstalledRoute() {
    static OfferStore::Route route;
    return route;
}

} // namespace

void OfferStore::SetRoute(Route route) { InstalledRoute() = std::move(route); }

void OfferStore::Purchase(const std::string& productId, Done done) {
    if (const Route& route = InstalledRoute()) {
        route(productId, std::move(done));
        return;
    }
    // The store flow's own purchase: its lock, its time-out, the grant saved before the store
    // is told, the analytics report. It answers at once (false) before the store has started.
    if (!InAppManager::HasInstance()) {
        engine::Log::Warning("OfferStore: no store manager; \"" + productId + "\" cannot be bought");
        if (done) done(false);
        return;
    }
    InAppManager* manager = InAppManager::Instance();
    const auto product = manager->GetAvailableProduct(productId);
    if (!product || !product->Info) {
        engine::Log::Warning("OfferStore: \"" + productId + "\" is not a product of the store's configuration");
        if (done) done(false);
        return;
    }
    manager->PurchaseProduct(product->Info, [done = std::move(done)](bool bought, std::shared_ptr<InAppInfo>) {
        if (done) done(bought);
    });
}

} // namespace qv
