/*
 * Runs the store flow from the configured product list to a saved grant. Initialize collects the
 * products, TryCompleteInitialize sends them to the store once the network is up, and
 * OnInitialized binds the store's answers and starts a restore. Purchases and restores both end in
 * ProcessPurchase, which grants, saves and confirms; FinishPurchase then answers the waiting
 * caller. One purchase runs at a time, guarded by _purchaseCalled, and attempt numbers keep old
 * time-outs away from newer purchases.
 */
#include "services/store/InAppManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/content/ConfigLookup.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/basics/Log.h"
#include "platform/tasks/MainThread.h"
#include "save/QuorvalenSave.h"
#include "services/NetworkManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsReports.h"
#include "services/store/AvailableInAppProduct.h"
#include "services/store/InAppInfo.h"
#include "services/store/InAppManagerConfig.h"
#include "services/store/InAppManagerSaveData.h"
#include "services/store/StorePriceText.h"
#include "ui/toasts/ToastManager.h"

namespace qv {

namespace {
// Built on first use and not tied to one manager object. While no check has been set it is empty,
// and ProcessPurchase skips that step.
InAppManager::ReceiptCheck& Check() {
    static InAppManager::ReceiptCheck check;
    return check;
}
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

// The network callback holds a plain pointer to this manager, so it must not stay subscribed after
// it.
InAppManager::~InAppManager() {
    if (_networkToken && NetworkManager::HasInstance())
        NetworkManager::Instance()->OnNetworkReachabilityChanged.Unsubscribe(_networkToken);
}

void InAppManager::Initialize() {
    Singleton<InAppManager>::Initialize();
    QuorvalenSave::Instance(); // the owned products are read from the save data
    _config = ConfigLookup::Get<InAppManagerConfig>();
    if (!_config) {
        // Without the game scene's configuration list (a bare test) there is nothing to name.
        if (ConfigLookup::HasProvider())
            engine::Log::Warning(std::string(DebugTag) + "no InAppManagerConfig: nothing is on sale");
        return;
    }
    // Each product that passes goes into two lists: one the game looks products up in, and one of
    // ids and types for the store. Unsupported products and those without an id enter neither, so
    // they cannot be bought.
    for (const auto& info : _config->Inapps()) {
        if (!info || !info->IsSupportedHere()) continue;
        if (info->PurchaseId().empty()) {
            engine::Log::Error(std::string(DebugTag) + "product " + info->GetName() + " has no purchase id; it is not sold");
            continue;
        }
        _availableProducts.push_back(std::make_shared<AvailableInAppProduct>(info));
        _initializeBuilder.push_back({info->PurchaseId(), info->Type()});
    }
    // Tells TryCompleteInitialize that the list is ready. Without a configuration it stays false
    // and the store is never started.
    _hasBuilder = true;
}

bool InAppManager::DebugLog() const { return _config && _config->IsDebugLog; }

const std::vector<std::string>& InAppManager::PurchasedProducts() { return InAppManagerSaveData::PurchasedProducts; }

void InAppManager::SetReceiptCheck(ReceiptCheck check) { Check() = std::move(check); }

std::shared_ptr<AvailableInAppProduct> InAppManager::GetAvailableProduct(const InAppInfo* info) const {
    // Compares the asset's address, not its id: a copy of a product with the same id is not found
    // here.
    for (const auto& product : _availableProducts)
        if (product->Info.get() == info) return product;
    return nullptr;
}

std::shared_ptr<AvailableInAppProduct> InAppManager::GetAvailableProduct(const std::string& productId) const {
    for (const auto& product : _availableProducts)
        if (product->Info->PurchaseId() == productId) return product;
    return nullptr;
}

std::shared_ptr<InAppInfo> InAppManager::FindInfo(const std::string& productId) const {
    const auto product = GetAvailableProduct(productId);
    return product ? product->Info : nullptr;
}

// ---- initialisation ----

void InAppManager::InitializePurchasing() {
    _purchasingRequested = true;
    // While offline, a single subscription waits for the network; the token check keeps repeated
    // calls from adding more. The attempt below then stops at its own network test.
    if (!NetworkManager::HasNetwork() && !_networkToken && NetworkManager::HasInstance())
        _networkToken = NetworkManager::Instance()->OnNetworkReachabilityChanged.Subscribe(
            [this](bool reachable) { OnNetworkChanged(reachable); });
    TryCompleteInitialize();
}

void InAppManager::OnNetworkChanged(bool reachable) {
    if (!reachable) return;
    // The wait is over at the first reachable report, so later network changes do not start the
    // store again through this path.
    if (_networkToken && NetworkManager::HasInstance())
        NetworkManager::Instance()->OnNetworkReachabilityChanged.Unsubscribe(_networkToken);
    _networkToken = 0;
    TryCompleteInitialize();
}

void InAppManager::TryCompleteInitialize() {
    const bool network = NetworkManager::HasNetwork();
    if (DebugLog())
        engine::Log::Info(std::string(DebugTag) + "Try initialize. Is initialized: " + TrueFalse(_isInitialized) +
                          ". Network: " + TrueFalse(network) + ". Has builder: " + TrueFalse(_hasBuilder) +
                          ". IsInitializing: " + TrueFalse(_isInitializing));
    // Can be called at any time and from several places: it goes on only with a product list, a
    // network, and no initialisation done or running.
    if (!_hasBuilder || !network || _isInitialized || _isInitializing) return;
    auto store = engine::DeviceServices::Store();
    if (!store) return;
    // Raised before the store is asked, so another attempt cannot start a second initialisation.
    // Both the success and the failure answer lower it.
    _isInitializing = true;
    store->Initialize(_initializeBuilder, MakeListener());
}

// Wraps every store answer so that it is handled on the main thread, where the manager's state is
// used without locks. The shared handle ties the answers to this manager's lifetime.
engine::StoreListener InAppManager::MakeListener() {
    const std::weak_ptr<const void> alive = _answers.Handle();
    engine::StoreListener listener;
    listener.onInitialized = engine::AnswerOnMainThread(alive, [this] { OnInitialized(); });
    listener.onInitializeFailed = engine::AnswerOnMainThread(
        alive, [this](engine::InitializationFailureReason reason, std::string message) { OnInitializeFailed(reason, message); });
    listener.onPurchaseFailed = engine::AnswerOnMainThread(
        alive, [this](engine::StoreProduct product, engine::PurchaseFailureReason reason) { OnPurchaseFailed(product, reason); });
    // The answer is always "pending": the purchase is granted on the main thread and confirmed
    // to the store only once the grant is saved.
    auto delivered = engine::AnswerOnMainThread(alive, [this](engine::StoreProduct product) { OnDelivered(product); });
    listener.processPurchase = [delivered](const engine::StoreProduct& product) {
        delivered(product);
        return engine::PurchaseProcessingResult::Pending;
    };
    return listener;
}

void InAppManager::OnInitialized() {
    _isInitializing = false;
    _retrySeconds = FirstRetrySeconds;
    auto store = engine::DeviceServices::Store();
    // Must be set before RestorePurchase, which refuses to run without it, and before the event,
    // whose listeners may buy at once.
    _isInitialized = true;
    for (const auto& available : _availableProducts) {
        // A product the store does not know stays unbound, and PurchaseProduct refuses it. Its
        // InitializeForProduct hook runs all the same.
        if (store)
            if (auto product = store->WithId(available->Info->PurchaseId())) available->Bind(*product);
        available->Info->InitializeForProduct(*available);
    }
    RestorePurchase();
    // Raised after the products are bound: a button waiting to buy calls PurchaseProduct from here
    // and needs HasProduct to be true.
    OnInitializedEvent.Invoke();
    _initializeBuilder.clear();
    _hasBuilder = false;
    engine::Log::Info("InAppManager: Store initialized");
}

void InAppManager::OnInitializeFailed(engine::InitializationFailureReason reason, const std::string& message) {
    _isInitializing = false;
    if (DebugLog()) engine::Log::Warning("InAppManager: Store initialization failed! Error: " + message);
    // Only an answer of no available products is worth a later attempt; other reasons schedule
    // nothing here.
    if (reason != engine::InitializationFailureReason::NoProductsAvailable || _availableProducts.empty()) return;
    // The store may not know the products yet (a new listing): ask again later, less and less often.
    const double wait = _retrySeconds;
    // The wait doubles up to the cap: with a first wait of w the attempts come after w, 2w, then
    // 4w, until MaxRetrySeconds holds it. A successful start sets it back.
    _retrySeconds = std::min(_retrySeconds * 2, MaxRetrySeconds);
    const std::weak_ptr<const void> alive = _answers.Handle();
    engine::MainThread::PostAfter(wait, [alive, this] {
        if (alive.expired()) return;
        TryCompleteInitialize();
    });
}

// A zero token means there is nothing to unsubscribe: either no callback was given or it has
// already run inside this call.
engine::SubscriptionToken InAppManager::SubscribeInitialize(std::function<void()> callback) {
    if (!callback) return 0;
    if (_isInitialized) {
        callback();
        return 0;
    }
    return OnInitializedEvent.SubscribeOnce(std::move(callback));
}

void InAppManager::UnsubscribeInitialize(engine::SubscriptionToken token) {
    if (token) OnInitializedEvent.Unsubscribe(token);
}

// ---- purchase ----

void InAppManager::PurchaseProduct(const std::shared_ptr<InAppInfo>& info, PurchaseCallback callback) {
    const std::string id = info ? info->PurchaseId() : std::string();
    if (DebugLog())
        engine::Log::Info(std::string(DebugTag) + "Try purchase " + id + ".\nisLocked:" + TrueFalse(_purchaseCalled));
    const bool network = NetworkManager::HasNetwork();
    // A refused request is answered inside the call, and the purchase already running keeps its
    // own callback.
    if (_purchaseCalled || !network) {
        if (!network && ToastManager::HasInstance()) ToastManager::Instance()->ShowNoNetwork();
        if (callback) callback(false, nullptr);
        return;
    }
    auto store = engine::DeviceServices::Store();
    const auto available = GetAvailableProduct(info.get());
    if (!_isInitialized || !store || !available || !available->HasProduct()) {
        if (_isInitialized && !available) engine::Log::Warning(std::string(DebugTag) + "product " + id + " is not on sale");
        if (callback) callback(false, nullptr);
        return;
    }
    _purchaseCalled = true;
    _pendingInfo = info;
    _purchaseCallback = std::move(callback);
    // Identifies this purchase for its time-out. If the counter was 4, this attempt is 5;
    // finishing makes it 6 and the next purchase takes 7, so the old time-out, still holding 5,
    // does nothing.
    const int attempt = ++_purchaseAttempt;
    // A store that never answers must not hold the lock (and the buttons' input block) for ever.
    const std::weak_ptr<const void> alive = _answers.Handle();
    engine::MainThread::PostAfter(PurchaseTimeoutSeconds, [alive, this, attempt] {
        if (alive.expired() || attempt != _purchaseAttempt || !_purchaseCalled) return;
        engine::Log::Warning(std::string(DebugTag) + "the store did not answer the purchase of " +
                             (_pendingInfo ? _pendingInfo->PurchaseId() : std::string()) + "; it is given up");
        // Noted before FinishPurchase clears _pendingInfo. ProcessPurchase uses it to recognise a
        // delivery that comes after the caller was told the purchase failed.
        _timedOutProductId = _pendingInfo ? _pendingInfo->PurchaseId() : std::string();
        FinishPurchase(false, nullptr);
    });
    // Called last, so the lock, the product and the callback are in place for whatever the store
    // answers.
    store->InitiatePurchase(id);
}

bool InAppManager::IsPendingProduct(const std::string& productId) const {
    return _purchaseCalled && _pendingInfo && _pendingInfo->PurchaseId() == productId;
}

void InAppManager::OnDelivered(const engine::StoreProduct& product) {
    // What arrives while a restore runs is a restore, unless it is the purchase under way.
    const bool restoring = _restoring > 0 && !IsPendingProduct(product.definition.id);
    ProcessPurchase(product, restoring ? PurchaseType::Restore : PurchaseType::Purchase);
}

// Parsing does not throw: unreadable text or anything but an object gives an empty receipt. A
// field that is missing or not a string stays empty while the others are still read.
InAppManager::Receipt InAppManager::ReadReceipt(const std::string& text) {
    Receipt receipt;
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object()) return receipt;
    auto read = [&](const char* key, std::string& out) {
        const auto it = data.find(key);
        if (it != data.end() && it->is_string()) out = it->get<std::string>();
    };
    read("Store", receipt.Store);
    read("TransactionID", receipt.TransactionID);
    read("Payload", receipt.Payload);
    return receipt;
}

// The common end of purchases, restores and duplicates. It checks the receipt, looks for an
// earlier grant, applies the reward, records and saves it, confirms to the store and last answers
// the caller, if one waits for this product.
void InAppManager::ProcessPurchase(const engine::StoreProduct& product, PurchaseType type) {
    const std::string& id = product.definition.id;
    // The digest, not the id itself, is what the logs show and the save data remembers. An empty
    // id gives an empty digest, which is not recorded or compared.
    const std::string transaction = product.transactionID.empty() ? std::string() : AnalyticsDigest(product.transactionID);
    auto store = engine::DeviceServices::Store();
    // Read once at the start, since FinishPurchase clears the state it is worked out from.
    const bool pending = IsPendingProduct(id);
    const Receipt receipt = product.hasReceipt ? ReadReceipt(product.receipt) : Receipt{};

    if (Check() && !Check()(product, receipt)) {
        engine::Log::Warning(std::string(DebugTag) + "the receipt of " + id + " (" + transaction + ") was refused");
        // A refused delivery is confirmed too, so the store regards it as finished; nothing is
        // granted and a waiting caller gets a failure.
        if (store) store->ConfirmPendingPurchase(id);
        if (pending) FinishPurchase(false, nullptr);
        return;
    }

    // Two marks count as granted. A non-consumable is known by its product id, whatever the
    // transaction; a consumable only by its transaction, so buying it twice under two transactions
    // grants it twice.
    const bool granted = Contains(InAppManagerSaveData::PurchasedProducts, id) ||
                         (!transaction.empty() && Contains(InAppManagerSaveData::GrantedTransactions, transaction));
    if (granted) {
        // Delivered again (a restore, a duplicate, a purchase the store had not been told was
        // done): nothing is granted twice.
        if (store) store->ConfirmPendingPurchase(id);
        // The info is passed by value, so it survives FinishPurchase clearing _pendingInfo.
        if (pending) FinishPurchase(true, _pendingInfo);
        return;
    }

    const std::shared_ptr<InAppInfo> info = FindInfo(id);
    if (!info) {
        // Kept by the store, so a version of the game that sells it can grant it.
        engine::Log::Warning(std::string(DebugTag) + "the store delivered " + id + ", which is not configured");
        return;
    }
    ApplyPurchase(*info);
    if (!transaction.empty()) {
        auto& granted = InAppManagerSaveData::GrantedTransactions;
        granted.push_back(transaction);
        // Drops the oldest digests from the front, so the list keeps the newest ones: one digest
        // over the limit removes exactly the first.
        if (granted.size() > InAppManagerSaveData::MaxGrantedTransactions)
            granted.erase(granted.begin(), granted.end() - InAppManagerSaveData::MaxGrantedTransactions);
        IsSaveDataChanged = true;
    }
    // True for a purchase that timed out and was delivered after all. Its caller has already been
    // answered, but it still counts as a purchase for the hook and the report.
    const bool late = !pending && !_timedOutProductId.empty() && _timedOutProductId == id;
    // A delivery nobody asked for in this run, such as a restored product, is granted without the
    // hook or a report.
    if (pending || late) {
        info->NotifyPurchase(product);
        if (type == PurchaseType::Purchase) SendPurchaseReport(*info, product, receipt);
        // Cleared so that a further delivery of the same product is not taken for the late one
        // again.
        if (late) _timedOutProductId.clear();
    }
    // The grant reaches the disk before the store may forget the purchase.
    const bool saved = QuorvalenSave::Instance()->SaveAll();
    if (saved) {
        IsSaveDataChanged = false;
        if (store) store->ConfirmPendingPurchase(id);
    } else {
        engine::Log::Error(std::string(DebugTag) + "the purchase of " + id +
                           " could not be saved; the store keeps it and delivers it again");
    }
    // Answers last, when the reward is already applied. A failed save still reports success, since
    // the player holds the reward.
    if (pending) FinishPurchase(true, info);
}

void InAppManager::ApplyPurchase(InAppInfo& info) {
    // Only non-consumables are remembered by id; a consumable noted here would be taken as already
    // granted at its next purchase.
    if (info.Type() == engine::ProductType::NonConsumable) {
        InAppManagerSaveData::PurchasedProducts.push_back(info.PurchaseId());
        IsSaveDataChanged = true;
    }
    if (DebugLog()) engine::Log::Info("InAppManager: " + info.PurchaseId() + " ProcessPurchase success");
    info.Collect();
}

void InAppManager::SendPurchaseReport(const InAppInfo& info, const engine::StoreProduct& delivered, const Receipt& receipt) {
    if (!AnalyticsManager::HasInstance()) return;
    // The delivery carries the transaction; the bound product has the price when it does not.
    const auto available = GetAvailableProduct(&info);
    // The delivery's own price data comes first, then the bound product's. With neither, the
    // delivery is used and its metadata fields go out as they are.
    const engine::StoreProduct& priced =
        delivered.hasMetadata || !available || !available->HasProduct() ? delivered : *available->Product;
    AnalyticsPurchaseInfo report;
    report.InappType = info.InappTypeString();
    report.Currency = priced.metadata.isoCurrencyCode;
    report.LocalizedPrice = priced.metadata.localizedPrice;
    report.LocalizedPriceString = StorePriceText::TwoDecimals(priced.metadata.localizedPrice);
    report.ProductId = delivered.definition.id;
    report.TransactionId = delivered.transactionID;
    report.Payload = receipt.Payload;
    report.Data = priced.hasPayout ? priced.payout.data : std::string();
    // The quantity is tested by its whole part: 3 is reported as 3, while 0 or 0.5 becomes 1, as
    // does a product without a payout.
    report.Quantity = priced.hasPayout && static_cast<long long>(priced.payout.quantity) != 0 ? priced.payout.quantity : 1;
    AnalyticsManager::Instance()->SendPurchase(report, AnalyticsType::All);
}

void InAppManager::OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailureReason reason) {
    if (DebugLog())
        engine::Log::Info("InAppManager: " + (product.transactionID.empty() ? std::string("(no transaction)")
                                                                          : AnalyticsDigest(product.transactionID)) +
                          " failed becuse of " + engine::PurchaseFailureReasonName(reason));
    // The store already has this transaction, so it goes through the normal grant path: an earlier
    // grant is recognised, a missing one is made up. As a restore it sends no purchase report.
    if (reason == engine::PurchaseFailureReason::DuplicateTransaction) {
        ProcessPurchase(product, PurchaseType::Restore);
        return;
    }
    // A failure for some other product leaves the running purchase and its lock alone.
    if (IsPendingProduct(product.definition.id)) FinishPurchase(false, nullptr);
}

void InAppManager::FinishPurchase(bool success, std::shared_ptr<InAppInfo> info) {
    _purchaseCalled = false;
    _pendingInfo = nullptr;
    ++_purchaseAttempt; // the time-out of this purchase has nothing left to do
    // The callback is moved out and the state reset before it runs, because it may start the next
    // purchase. Resetting afterwards would refuse that purchase or wipe its callback.
    PurchaseCallback callback = std::move(_purchaseCallback);
    _purchaseCallback = nullptr;
    if (callback) callback(success, std::move(info));
}

// ---- restore ----

void InAppManager::RestorePurchase() {
    auto store = engine::DeviceServices::Store();
    if (!_isInitialized || !store) {
        engine::Log::Warning(std::string(DebugTag) + "purchases cannot be restored before the store is initialized");
        return;
    }
    // A count and not a flag, as restores may overlap: with two running, the first answer brings
    // it to 1 and deliveries still count as restored.
    ++_restoring;
    const int attempt = ++_restoreAttempt;
    // Shared by the answer and the time-out below. Whichever comes first sets it and lowers the
    // count; the other then returns, so one restore is not counted off twice.
    auto finished = std::make_shared<bool>(false);
    const std::weak_ptr<const void> alive = _answers.Handle();
    store->RestoreTransactions(engine::AnswerOnMainThread(alive, [this, finished](bool success, std::string error) {
        if (*finished) return;
        *finished = true;
        _restoring = std::max(0, _restoring - 1);
        if (!success) {
            engine::Log::Warning(std::string(DebugTag) + "RestoreTransactions failed: " + error);
            return;
        }
        if (DebugLog()) engine::Log::Info("InAppManager: RestoreTransactions success");
        OnPurchacesRestored.Invoke();
    }));
    // Without this, a store that stays silent would leave the count raised, and later deliveries
    // would keep being taken for restores. The attempt number only labels the warning.
    engine::MainThread::PostAfter(RestoreTimeoutSeconds, [alive, this, finished, attempt] {
        if (alive.expired() || *finished) return;
        *finished = true;
        _restoring = std::max(0, _restoring - 1);
        engine::Log::Warning(std::string(DebugTag) + "the store did not answer restore " + std::to_string(attempt));
    });
}

} // namespace qv
