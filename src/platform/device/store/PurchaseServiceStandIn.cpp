/*
 * Simulates a store in which each request is planned at once and answered later on the main thread
 * through the dispatcher. Initialize builds the product list from the catalogue and redelivers
 * unfinished purchases; InitiatePurchase turns a planned answer and an outcome into either a
 * failure or a new transaction. New, restored and redelivered transactions all pass through
 * State::Deliver, which records them, saves them and asks the game whether it is done with them.
 * One mutex guards the shared State, and it is released before any listener callback, so the game
 * may call the service from inside one. Purchases are refused until initialisation has succeeded.
 */
#include "platform/device/store/PurchaseServiceStandIn.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/device/common/DeviceFile.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(PurchaseServiceStandInSettings)
    .Field("catalogue", &PurchaseServiceStandInSettings::catalogue)
    .Field("initialize", &PurchaseServiceStandInSettings::initialize)
    .Field("purchase", &PurchaseServiceStandInSettings::purchase)
    .Field("outcome", &PurchaseServiceStandInSettings::outcome)
    .Field("pendingSeconds", &PurchaseServiceStandInSettings::pendingSeconds)
    .Field("restore", &PurchaseServiceStandInSettings::restore)
    .Field("remembersPurchases", &PurchaseServiceStandInSettings::remembersPurchases);

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    // There is no default case, so a compiler that checks enum switches can point out a reason
    // added later. The return after the switch covers values outside the enum.
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

const char* InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

namespace {
// The catalogue's own text wins. Without one, a price of 4.99 in EUR gives "4.99 EUR"; text beyond
// 63 characters is cut off.
std::string PriceText(const CatalogueProduct& p) {
    if (!p.priceText.empty()) return p.priceText;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f %s", p.price, p.currency.c_str());
    return buffer;
}

// The purchase is JSON text inside the payload, which is itself JSON text inside the receipt, so a
// reader has to parse at each level. The transaction appears twice, as TransactionID and as
// orderId.
std::string ReceiptFor(const std::string& productId, const std::string& transaction) {
    nlohmann::json purchase = {{"orderId", transaction}, {"productId", productId}, {"purchaseState", 0}};
    nlohmann::json payload = {{"json", purchase.dump()}, {"signature", "stand-in"}};
    return nlohmann::json{{"Store", "StandInStore"}, {"TransactionID", transaction}, {"Payload", payload.dump()}}.dump();
}
} // namespace

struct PurchaseServiceStandIn::State {
    // Not recursive: code that holds it must not call Deliver, Fail or a public method, as each of
    // these may lock it again.
    mutable std::mutex mutex;
    std::vector<CatalogueProduct> catalogue;
    PurchaseServiceStandInSettings settings;
    AnswerDispatcher dispatcher;
    StoreListener listener;
    bool initializing = false;
    bool initialized = false;
    // Empty until an initialisation succeeds; it then holds every product asked for, including
    // those the catalogue lacks.
    std::vector<StoreProduct> products;
    // The product whose purchase sheet is open. Only one can be open at a time.
    std::optional<std::string> inFlight;
    // Overrides the configured outcome for one purchase and is then cleared.
    std::optional<PurchaseOutcome> scripted;
    std::map<std::string, std::string> owned;      // non-consumables: id -> transaction
    std::map<std::string, std::string> unfinished; // delivered, not confirmed: id -> transaction
    // One entry for each new purchase paid, in order. Restoring or redelivering adds nothing, so a
    // test can tell a second charge from a second delivery. It is not saved.
    std::vector<std::string> charged;
    std::mt19937_64 random{std::random_device{}()};

    // Reads remembersPurchases, so the settings must be in place first. It takes no lock because
    // the constructor calls it before anyone else can reach the State.
    void Load() {
        if (!settings.remembersPurchases) return;
        const nlohmann::json data = ReadDeviceFile("store", "Store stand-in");
        for (const char* key : {"owned", "unfinished"}) {
            auto& target = std::string(key) == "owned" ? owned : unfinished;
            if (data.contains(key) && data[key].is_object())
                for (auto it = data[key].begin(); it != data[key].end(); ++it)
                    if (it.value().is_string()) target[it.key()] = it.value().get<std::string>();
        }
    }

    // Called with the lock held.
    void Save() const {
        if (!settings.remembersPurchases) return;
        WriteDeviceFile("store", nlohmann::json{{"owned", owned}, {"unfinished", unfinished}}, "Store stand-in");
    }

    // Takes no lock itself. The pointer goes into the product list, so it must be used under the
    // caller's lock and not kept beyond it.
    StoreProduct* Find(const std::string& id) {
        for (auto& p : products)
            if (p.definition.id == id) return &p;
        return nullptr;
    }

    // Draws of 42, 917, 5310 and 73 give "SI.0042-0917-5310-00073". The lock must be held, as each
    // draw changes the shared generator.
    std::string NewTransaction() {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "SI.%04llu-%04llu-%04llu-%05llu",
                      static_cast<unsigned long long>(random() % 10000), static_cast<unsigned long long>(random() % 10000),
                      static_cast<unsigned long long>(random() % 10000), static_cast<unsigned long long>(random() % 100000));
        return buffer;
    }

    // The handler is copied under the lock and called without it, so the game may start another
    // purchase from inside it.
    static void Fail(const std::shared_ptr<State>& self, StoreProduct product, PurchaseFailureReason reason) {
        std::function<void(const StoreProduct&, PurchaseFailureReason)> handler;
        {
            std::lock_guard lock(self->mutex);
            handler = self->listener.onPurchaseFailed;
        }
        engine::Log::Info(std::string("Store stand-in: purchase of ") + product.definition.id + " failed: " +
                          PurchaseFailureReasonName(reason));
        if (handler) handler(product, reason);
    }

    // Hands a transaction to the game and keeps it until the game says it is done with it.
    static void Deliver(const std::shared_ptr<State>& self, const std::string& id, const std::string& transaction) {
        // Works on a copy, since the product list may change once the lock is released.
        StoreProduct product;
        std::function<PurchaseProcessingResult(const StoreProduct&)> handler;
        {
            std::lock_guard lock(self->mutex);
            StoreProduct* p = self->Find(id);
            // A product the game did not list at initialisation cannot be delivered, and nothing
            // is recorded for it.
            if (!p) return;
            p->hasReceipt = true;
            p->transactionID = transaction;
            p->receipt = ReceiptFor(id, transaction);
            product = *p;
            if (p->definition.type == ProductType::NonConsumable) self->owned[id] = transaction;
            // Recorded and saved before the game hears of it, so a run that ends inside the
            // handler still leaves the purchase to be delivered next time.
            self->unfinished[id] = transaction;
            self->Save();
            handler = self->listener.processPurchase;
        }
        // Without a handler nobody has processed the purchase, so it counts as pending and stays
        // unfinished.
        const PurchaseProcessingResult result = handler ? handler(product) : PurchaseProcessingResult::Pending;
        if (result == PurchaseProcessingResult::Complete) {
            std::lock_guard lock(self->mutex);
            auto it = self->unfinished.find(id);
            // The game may have confirmed the purchase inside the handler, or a newer transaction
            // may have taken its place. Only the entry for this very transaction is removed.
            if (it != self->unfinished.end() && it->second == transaction) self->unfinished.erase(it);
            self->Save();
        }
    }
};

PurchaseServiceStandIn::PurchaseServiceStandIn(std::vector<CatalogueProduct> catalogue,
                                               PurchaseServiceStandInSettings settings)
    : _state(std::make_shared<State>()) {
    _state->catalogue = std::move(catalogue);
    _state->settings = std::move(settings);
    _state->Load();
}

// The dispatched answers hold the State weakly and do nothing once it is gone.
PurchaseServiceStandIn::~PurchaseServiceStandIn() { _state->dispatcher.Stop(); }

void PurchaseServiceStandIn::Initialize(const std::vector<ProductDefinition>& definitions, StoreListener listener) {
    AnswerPlan plan;
    {
        std::lock_guard lock(_state->mutex);
        // Taken even when the request is then ignored, so a repeated call still replaces the
        // listener.
        _state->listener = std::move(listener);
        if (_state->initializing || _state->initialized) {
            engine::Log::Warning("Store stand-in: initialisation asked for again, ignored");
            return;
        }
        _state->initializing = true;
        plan = PlanAnswer(_state->settings.initialize);
    }
    std::weak_ptr<State> weak = _state;
    // The definitions are copied into the answer because the caller's list may be gone by then.
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, plan, definitions]() {
        auto state = weak.lock();
        if (!state) return;
        std::optional<std::pair<InitializationFailureReason, std::string>> failure;
        std::vector<std::pair<std::string, std::string>> redeliver;
        std::function<void()> initialised;
        std::function<void(InitializationFailureReason, const std::string&)> failed;
        {
            std::lock_guard lock(state->mutex);
            // Cleared on failure as well, so the game can try to initialise again.
            state->initializing = false;
            // Read when the answer arrives, so a listener set in the meantime is the one that
            // hears it.
            initialised = state->listener.onInitialized;
            failed = state->listener.onInitializeFailed;
            if (!plan.success) {
                failure = std::make_pair(InitializationFailureReason::PurchasingUnavailable, plan.error);
            } else {
                std::vector<StoreProduct> products;
                bool any = false;
                for (const auto& definition : definitions) {
                    StoreProduct product;
                    product.definition = definition;
                    if (const CatalogueProduct* entry = [&]() -> const CatalogueProduct* {
                            // The first catalogue entry with the id wins if there are duplicates.
                            for (const auto& c : state->catalogue)
                                if (c.id == definition.id) return &c;
                            return nullptr;
                        }()) {
                        any = true;
                        product.availableToPurchase = true;
                        product.hasMetadata = true;
                        product.metadata = {PriceText(*entry), entry->price, entry->currency, entry->title,
                                            entry->description};
                        // A quantity of 0 with empty data means no payout; either one alone is
                        // enough to have one.
                        product.hasPayout = entry->payoutQuantity != 0 || !entry->payoutData.empty();
                        product.payout = {entry->payoutQuantity, entry->payoutData};
                        // An owned product carries its receipt from the start, so the game can see
                        // the ownership without restoring.
                        if (state->owned.count(definition.id)) {
                            product.hasReceipt = true;
                            product.transactionID = state->owned[definition.id];
                            product.receipt = ReceiptFor(definition.id, product.transactionID);
                        }
                    }
                    // Products missing from the catalogue are listed too, but not as available,
                    // and buying one fails with ProductUnavailable. If two of three are found,
                    // initialisation succeeds with three products; only when none is found does it
                    // fail.
                    products.push_back(std::move(product));
                }
                if (!any) {
                    failure = std::make_pair(InitializationFailureReason::NoProductsAvailable,
                                             std::string("none of the products is in the catalogue"));
                } else {
                    state->products = std::move(products);
                    state->initialized = true;
                    // Collected into a separate list because Deliver takes the lock and changes
                    // this map. Purchases of products not listed this time stay unfinished for a
                    // later initialisation.
                    for (const auto& [id, transaction] : state->unfinished)
                        if (state->Find(id)) redeliver.emplace_back(id, transaction);
                }
            }
        }
        if (failure) {
            engine::Log::Warning(std::string("Store stand-in: initialisation failed: ") +
                                 InitializationFailureReasonName(failure->first) + " (" + failure->second + ")");
            if (failed) failed(failure->first, failure->second);
            return;
        }
        engine::Log::Info("Store stand-in: initialised");
        // Called before the redeliveries, so the game knows the store is ready when
        // processPurchase arrives.
        if (initialised) initialised();
        for (const auto& [id, transaction] : redeliver) State::Deliver(state, id, transaction);
    });
}

bool PurchaseServiceStandIn::IsInitialized() const {
    std::lock_guard lock(_state->mutex);
    return _state->initialized;
}

std::optional<StoreProduct> PurchaseServiceStandIn::WithId(const std::string& productId) const {
    std::lock_guard lock(_state->mutex);
    for (const auto& p : _state->products)
        if (p.definition.id == productId) return p;
    return std::nullopt;
}

std::vector<StoreProduct> PurchaseServiceStandIn::All() const {
    std::lock_guard lock(_state->mutex);
    return _state->products;
}

// Everything is decided and planned under one lock, so two calls cannot both open a sheet. A
// refusal also goes through the dispatcher with no delay, so the caller hears of it from the
// listener and not as a result of the call.
void PurchaseServiceStandIn::InitiatePurchase(const std::string& productId) {
    std::weak_ptr<State> weak = _state;
    StoreProduct product;
    // Filled in with the id alone, so that a failure for an unknown product still names what was
    // asked for.
    product.definition.id = productId;
    std::optional<PurchaseFailureReason> refused;
    AnswerPlan plan;
    PurchaseOutcome outcome = PurchaseOutcome::Bought;
    double pendingSeconds = 0;
    {
        std::lock_guard lock(_state->mutex);
        StoreProduct* p = _state->Find(productId);
        if (p) product = *p;
        // Checked first: before initialisation the product list is empty, and the request would
        // otherwise look like an unknown product.
        if (!_state->initialized)
            refused = PurchaseFailureReason::PurchasingUnavailable;
        else if (_state->inFlight)
            refused = PurchaseFailureReason::ExistingPurchasePending;
        else if (!p || !p->availableToPurchase)
            refused = PurchaseFailureReason::ProductUnavailable;
        else if (p->definition.type == ProductType::NonConsumable && _state->owned.count(productId)) {
            // The store knows it is owned: the failure carries the earlier transaction.
            refused = PurchaseFailureReason::DuplicateTransaction;
            product.hasReceipt = true;
            product.transactionID = _state->owned[productId];
            product.receipt = ReceiptFor(productId, product.transactionID);
        } else {
            _state->inFlight = productId;
            plan = PlanAnswer(_state->settings.purchase);
            // The scripted outcome goes before the configured one. It is used up here, by an
            // accepted purchase; a refused one leaves it for the next.
            outcome = _state->scripted.value_or(static_cast<PurchaseOutcome>(_state->settings.outcome));
            _state->scripted.reset();
            pendingSeconds = _state->settings.pendingSeconds;
            // A payment that would clear at or after the time-out never clears, which -1 marks.
            // With a time-out of 30, a setting of 10 stays 10 while 30 or 45 becomes -1.
            if (pendingSeconds < 0 || pendingSeconds >= _state->settings.purchase.timeoutSeconds)
                pendingSeconds = -1;
        }
    }
    if (refused) {
        _state->dispatcher.AfterOnMain(0, [weak, product, reason = *refused]() {
            if (auto state = weak.lock()) State::Fail(state, product, reason);
        });
        return;
    }
    engine::Log::Info("Store stand-in: purchase sheet open for " + productId);
    const double timeout = PlanAnswer(StandInAnswer::Never(_state->settings.purchase.timeoutSeconds)).seconds;
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, product, plan, outcome, pendingSeconds, timeout]() {
        auto state = weak.lock();
        if (!state) return;
        const std::string id = product.definition.id;
        {
            std::lock_guard lock(state->mutex);
            // Cleared before the result is reported, so the game can start the next purchase from
            // its handler. A payment that is still pending does not block other purchases either.
            state->inFlight.reset();
        }
        // A failed plan goes before the outcome, even a scripted one. A time-out is reported as
        // Unknown, other failures as PaymentDeclined.
        if (!plan.success) {
            State::Fail(state, product, plan.timedOut ? PurchaseFailureReason::Unknown : PurchaseFailureReason::PaymentDeclined);
            return;
        }
        switch (outcome) {
        case PurchaseOutcome::Declined: State::Fail(state, product, PurchaseFailureReason::PaymentDeclined); return;
        case PurchaseOutcome::Cancelled: State::Fail(state, product, PurchaseFailureReason::UserCancelled); return;
        case PurchaseOutcome::Pending: {
            engine::Log::Info("Store stand-in: payment for " + id + " is pending");
            std::weak_ptr<State> again = state;
            // The sheet has already used up plan.seconds of the time-out. With a time-out of 30
            // and a sheet answered after 2, the failure comes 28 seconds from now; the lower limit
            // of 0 keeps the delay from going negative.
            if (pendingSeconds < 0) {
                // Never clears: the store gives the payment up at its time-out, counted from the
                // purchase request.
                state->dispatcher.AfterOnMain(std::max(0.0, timeout - plan.seconds), [again, product]() {
                    if (auto s = again.lock()) State::Fail(s, product, PurchaseFailureReason::PaymentDeclined);
                });
            } else {
                state->dispatcher.AfterOnMain(pendingSeconds, [again, id]() {
                    auto s = again.lock();
                    if (!s) return;
                    std::string transaction;
                    {
                        std::lock_guard lock(s->mutex);
                        transaction = s->NewTransaction();
                        // Charged only when the payment clears, not when the sheet closes.
                        s->charged.push_back(id);
                    }
                    State::Deliver(s, id, transaction);
                });
            }
            return;
        }
        case PurchaseOutcome::Bought: break;
        }
        std::string transaction;
        {
            std::lock_guard lock(state->mutex);
            transaction = state->NewTransaction();
            state->charged.push_back(id);
        }
        // Called after the block above has released the lock, since Deliver takes it itself.
        State::Deliver(state, id, transaction);
    });
}

// Ends only the redelivery: a non-consumable stays in the owned list. An id with nothing
// unfinished changes nothing and writes no file. It can also be called from inside
// processPurchase, which runs without the lock.
void PurchaseServiceStandIn::ConfirmPendingPurchase(const std::string& productId) {
    std::lock_guard lock(_state->mutex);
    if (_state->unfinished.erase(productId)) _state->Save();
}

void PurchaseServiceStandIn::RestoreTransactions(std::function<void(bool, const std::string&)> done) {
    AnswerPlan plan;
    {
        std::lock_guard lock(_state->mutex);
        // An uninitialised store gets a failing plan with no delay, so this error takes the same
        // path to the callback as a scripted one.
        plan = _state->initialized ? PlanAnswer(_state->settings.restore)
                                   : AnswerPlan{0, false, false, "the store is not initialised"};
    }
    std::weak_ptr<State> weak = _state;
    _state->dispatcher.AfterOnMain(plan.seconds, [weak, plan, done = std::move(done)]() {
        auto state = weak.lock();
        if (!state) return;
        if (plan.success) {
            // A copy, because Deliver takes the lock and writes to the owned map. Owned products
            // outside the current list are left out, as Deliver could not find them.
            std::vector<std::pair<std::string, std::string>> owned;
            {
                std::lock_guard lock(state->mutex);
                for (const auto& entry : state->owned)
                    if (state->Find(entry.first)) owned.push_back(entry);
            }
            // Each restored purchase counts as unfinished again until the game completes or
            // confirms it. The callback below follows the last of them, and reports success even
            // when nothing was owned.
            for (const auto& [id, transaction] : owned) State::Deliver(state, id, transaction);
        } else {
            engine::Log::Warning("Store stand-in: restore failed: " + plan.error);
        }
        if (done) done(plan.success, plan.error);
    });
}

void PurchaseServiceStandIn::ScriptNextPurchase(PurchaseOutcome outcome) {
    std::lock_guard lock(_state->mutex);
    // A second call before the next accepted purchase replaces the first.
    _state->scripted = outcome;
}

void PurchaseServiceStandIn::SetSettings(PurchaseServiceStandInSettings settings) {
    std::lock_guard lock(_state->mutex);
    // Requests already under way keep the delays and outcome they were planned with. Turning
    // remembersPurchases on here reads nothing back, as loading happens only at construction; it
    // only makes later changes be saved.
    _state->settings = std::move(settings);
}

std::map<std::string, std::string> PurchaseServiceStandIn::Owned() const {
    std::lock_guard lock(_state->mutex);
    return _state->owned;
}

std::map<std::string, std::string> PurchaseServiceStandIn::Unfinished() const {
    std::lock_guard lock(_state->mutex);
    return _state->unfinished;
}

std::vector<std::string> PurchaseServiceStandIn::Charged() const {
    std::lock_guard lock(_state->mutex);
    return _state->charged;
}

} // namespace engine
