#pragma once
// The in-app store as it behaves on a phone, selling the products of a content catalogue.
// Initialisation answers after a delay (or fails, or times out); a purchase opens the store's
// sheet for a while and ends as configured or scripted: bought, declined, cancelled by the
// player, or pending (a payment that clears later, or is declined at the time-out). The store
// keeps what was bought like the real one does: a non-consumable already owned cannot be
// bought again (the purchase fails as a duplicate transaction, carrying the original
// transaction, so nothing is granted twice), a purchase the game left pending is delivered
// again at the next initialisation until confirmed, and restore delivers the owned ones again.
// Owned and unfinished purchases persist in <data>/device/store.json.

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/device/common/AnswerDispatcher.h"
#include "platform/device/common/StandInAnswer.h"
#include "platform/device/store/PurchaseService.h"
#include "platform/device/store/StoreCatalogue.h"

namespace engine {

enum class PurchaseOutcome { Bought = 0, Declined = 1, Cancelled = 2, Pending = 3 };

struct PurchaseServiceStandInSettings {
    std::string catalogue = "Device/StoreCatalogue"; // resource path of the StoreCatalogue
    StandInAnswer initialize = StandInAnswer::After(1.f);
    StandInAnswer purchase = StandInAnswer::After(1.5f); // the store's sheet; a failing answer declines
    int outcome = 0;                                     // PurchaseOutcome of every purchase
    float pendingSeconds = 5.f;                          // a pending payment clears after this; < 0: never
    StandInAnswer restore = StandInAnswer::After(1.f);
    bool remembersPurchases = true; // keep owned purchases in <data>/device/store.json
};

class PurchaseServiceStandIn : public IPurchaseService {
public:
    PurchaseServiceStandIn(std::vector<CatalogueProduct> catalogue, PurchaseServiceStandInSettings settings = {});
    ~PurchaseServiceStandIn() override;

    void Initialize(const std::vector<ProductDefinition>& products, StoreListener listener) override;
    bool IsInitialized() const override;
    std::optional<StoreProduct> WithId(const std::string& productId) const override;
    std::vector<StoreProduct> All() const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool, const std::string&)> done) override;

    // Scripting: the outcome of the next purchase only.
    void ScriptNextPurchase(PurchaseOutcome outcome);
    void SetSettings(PurchaseServiceStandInSettings settings);
    // Transaction ids the store holds: owned non-consumables, and purchases not yet confirmed.
    std::map<std::string, std::string> Owned() const;
    std::map<std::string, std::string> Unfinished() const;
    // Every purchase the store charged for, in order (product ids).
    std::vector<std::string> Charged() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace engine
