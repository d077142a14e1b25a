#pragma once
// The in-app store flow over the phone's purchase service (DeviceServices::Store). It
// registers the configured products (Configs/InAppManagerConfig), initialises the store once
// the network is there, binds each product's store price, runs one purchase at a time, grants
// a product's reward when the store delivers it, remembers owned non-consumables, restores
// earlier purchases and reports each completed purchase to analytics.
//
// Buying from code (an offer popup, a shop):
//
//   InAppManager::Instance()->PurchaseProduct(info, [](bool success, std::shared_ptr<InAppInfo> info) { ... });
//
// The callback runs exactly once: at once with false when a purchase is already running, the
// network is down (a toast says so) or the store is not initialised yet; else when the store
// delivers the product (true; the reward is granted and saved by then), fails it (false) or
// never answers (false after PurchaseTimeoutSeconds; a delivery that comes later still grants).
// InAppButton wraps this for a screen button and waits for initialisation instead of failing.
//
// Every store answer is handled on the main thread while the manager lives. A delivered
// purchase is granted, saved, and only then confirmed to the store, so a kill in between makes
// the store deliver it again; the transaction's digest in the save data stops a second grant.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "platform/device/store/PurchaseService.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/MainThreadAnswer.h"

namespace qv {

class AvailableInAppProduct;
class InAppInfo;
class InAppManagerConfig;

class InAppManager : public Singleton<InAppManager> {
public:
    enum class PurchaseType { Purchase = 0, Restore = 1 };
    // The store's receipt, and the Android payload inside it.
    struct Receipt {
        std::string Store, TransactionID, Payload;
    };
    struct PayloadAndroid {
        std::string json, signature;
    };
    using PurchaseCallback = std::function<void(bool success, std::shared_ptr<InAppInfo> info)>;
    // Where a real receipt check would go (a server that validates the store's signature):
    // false refuses the delivery (nothing granted, the store told it is done). The default
    // accepts every receipt, as the store already checked it.
    using ReceiptCheck = std::function<bool(const engine::StoreProduct& product, const Receipt& receipt)>;

    static constexpr const char* DebugTag = "InAppManager: ";
    static constexpr double PurchaseTimeoutSeconds = 120;
    static constexpr double FirstRetrySeconds = 5;
    static constexpr double MaxRetrySeconds = 300;
    static constexpr double RestoreTimeoutSeconds = 60;

    engine::Event<> OnInitializedEvent;
    engine::Event<> OnPurchacesRestored;

    ~InAppManager() override;
    void Initialize() override;

    // Starts the store's initialisation now, or once the network comes back.
    void InitializePurchasing();
    bool PurchasingRequested() const { return _purchasingRequested; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsInitializing() const { return _isInitializing; }
    // Calls back at once when initialised, else once initialisation completes. The token (0
    // when it was called at once) drops a waiting callback through UnsubscribeInitialize.
    engine::SubscriptionToken SubscribeInitialize(std::function<void()> callback);
    void UnsubscribeInitialize(engine::SubscriptionToken token);

    void PurchaseProduct(const std::shared_ptr<InAppInfo>& info, PurchaseCallback callback);
    // Asks the store to deliver the earlier purchases again; nothing before initialisation.
    void RestorePurchase();

    const std::vector<std::shared_ptr<AvailableInAppProduct>>& AvailableProducts() const { return _availableProducts; }
    std::shared_ptr<AvailableInAppProduct> GetAvailableProduct(const InAppInfo* info) const;
    std::shared_ptr<AvailableInAppProduct> GetAvailableProduct(const std::string& productId) const;
    static const std::vector<std::string>& PurchasedProducts();
    bool IsPurchaseLocked() const { return _purchaseCalled; }
    static void SetReceiptCheck(ReceiptCheck check);

    // Parsed defensively: anything that is not the expected JSON gives empty fields.
    static Receipt ReadReceipt(const std::string& text);

    // Empty notification hooks for completed purchases on each platform.
    static void NotifyAndroidPurchase() {}
    static void NotifyIosPurchase() {}

    bool IsSaveDataChanged = false;

protected:
    virtual void OnInitializeFailed(engine::InitializationFailureReason reason, const std::string& message);
    virtual void ProcessPurchase(const engine::StoreProduct& product, PurchaseType type);
    virtual void OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailureReason reason);
    virtual void OnInitialized();
    virtual void ApplyPurchase(InAppInfo& info);

private:
    bool DebugLog() const;
    void TryCompleteInitialize();
    void OnNetworkChanged(bool reachable);
    void OnDelivered(const engine::StoreProduct& product);
    bool IsPendingProduct(const std::string& productId) const;
    void FinishPurchase(bool success, std::shared_ptr<InAppInfo> info);
    void SendPurchaseReport(const InAppInfo& info, const engine::StoreProduct& product, const Receipt& receipt);
    std::shared_ptr<InAppInfo> FindInfo(const std::string& productId) const;
    engine::StoreListener MakeListener();

    std::shared_ptr<InAppManagerConfig> _config;
    std::vector<std::shared_ptr<AvailableInAppProduct>> _availableProducts;
    std::vector<engine::ProductDefinition> _initializeBuilder;
    bool _hasBuilder = false;
    bool _purchaseCalled = false;
    bool _isInitialized = false;
    bool _isInitializing = false;
    bool _purchasingRequested = false;
    std::shared_ptr<InAppInfo> _pendingInfo;
    PurchaseCallback _purchaseCallback;
    int _purchaseAttempt = 0;
    std::string _timedOutProductId; // a purchase given up at its time-out, still reported when it arrives
    int _restoring = 0;
    int _restoreAttempt = 0;
    double _retrySeconds = FirstRetrySeconds;
    engine::SubscriptionToken _networkToken = 0;
    engine::AnswerHandle _answers;
};

} // namespace qv
