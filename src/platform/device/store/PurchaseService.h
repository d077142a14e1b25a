#pragma once
// The in-app purchase service as the game's store flow uses it: initialisation with a product
// list and a listener, product lookup with price metadata and payout definitions, purchase
// initiation, confirmation of purchases the game kept pending, and restoring transactions.
// The listener's callbacks arrive on the main thread. A real binding implements this
// interface and is installed with DeviceServices::SetStore.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct PayoutDefinition {
    double quantity = 1;
    std::string data;
};

struct ProductMetadata {
    std::string localizedPriceString; // as the store shows it ("4,99 €")
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string localizedTitle;
    std::string localizedDescription;
};

struct StoreProduct {
    ProductDefinition definition;
    bool hasPayout = false;
    PayoutDefinition payout;
    bool hasMetadata = false;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    bool hasReceipt = false;
    std::string receipt; // JSON: {"Store", "TransactionID", "Payload"}
    std::string transactionID;
};

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};

const char* PurchaseFailureReasonName(PurchaseFailureReason reason);
const char* InitializationFailureReasonName(InitializationFailureReason reason);

// Complete: the purchase is processed and the store may forget it. Pending: the game has not
// finished with it; the store delivers it again (at the next initialisation) until
// ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

struct StoreListener {
    std::function<void()> onInitialized;
    std::function<void(InitializationFailureReason, const std::string& message)> onInitializeFailed;
    std::function<PurchaseProcessingResult(const StoreProduct&)> processPurchase;
    std::function<void(const StoreProduct&, PurchaseFailureReason)> onPurchaseFailed;
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;
    virtual void Initialize(const std::vector<ProductDefinition>& products, StoreListener listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::optional<StoreProduct> WithId(const std::string& productId) const = 0;
    virtual std::vector<StoreProduct> All() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
    // Delivers the owned purchases again through processPurchase, then calls back.
    virtual void RestoreTransactions(std::function<void(bool success, const std::string& error)> done) = 0;
};

} // namespace engine
