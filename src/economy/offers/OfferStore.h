#pragma once
// The one thing offers ask of the in-app store: buy a product by id and say whether it was
// bought. Everything else of the store flow (catalogue, prices, restore, payouts) is the store
// flow's: the default route is `InAppManager::PurchaseProduct` with the product of that id in
// the store's configuration; a test may install its own route with SetRoute.

#include <functional>
#include <string>

namespace qv {

class OfferStore {
public:
    using Done = std::function<void(bool bought)>;
    using Route = std::function<void(const std::string& productId, Done done)>;

    // Calls back once on the main thread: true when bought, false on a refusal, a failure, an
    // unknown product, a store not started yet, or the store manager's time-out.
    static void Purchase(const std::string& productId, Done done);
    static void SetRoute(Route route);
};

} // namespace qv
