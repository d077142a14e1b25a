#pragma once
// The one thing offers ask of the in-app store: buy a product by id and say whether it was
// bought. Everything else of the store flow (catalogue, prices, restore, payouts) is the store
// flow's. The default route talks to the device's store service; the store flow (or a test)
// installs its own route with SetRoute.

#include <functional>
#include <string>

namespace qv {

class OfferStore {
public:
    using Done = std::function<void(bool bought)>;
    using Route = std::function<void(const std::string& productId, Done done)>;

    // Calls back once on the main thread: true when bought, false on a refusal, a failure or
    // after TimeoutSeconds of silence.
    static void Purchase(const std::string& productId, Done done);
    static void SetRoute(Route route);

    static constexpr float TimeoutSeconds = 60;
};

} // namespace qv
