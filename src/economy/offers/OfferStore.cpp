#include "economy/offers/OfferStore.h"

#include <map>
#include <memory>
#include <vector>

#include "core/singletons/DelayManager.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/store/PurchaseService.h"
#include "platform/engine/basics/Log.h"
#include "platform/tasks/MainThreadAnswer.h"

namespace qv {

namespace {

OfferStore::Route& InstalledRoute() {
    static OfferStore::Route route;
    return route;
}

// The device route: starts the store for the product when nobody has, then buys it. One
// purchase of a product at a time; each is answered once (bought, failed or timed out).
class DeviceRoute {
public:
    static DeviceRoute& Get() {
        static DeviceRoute route;
        return route;
    }

    void Purchase(const std::string& productId, OfferStore::Done done) {
        std::shared_ptr<engine::IPurchaseService> store = engine::DeviceServices::Store();
        if (!store) {
            engine::Log::Warning("OfferStore: no store service; \"" + productId + "\" cannot be bought");
            done(false);
            return;
        }
        if (_pending.count(productId)) {
            done(false);
            return;
        }
        const int ticket = ++_tickets;
        _pending[productId] = Pending{ticket, std::move(done)};
        DelayManager::Instance()->ExecuteInTimeUnscaled(OfferStore::TimeoutSeconds, [this, productId, ticket] {
            Answer(productId, ticket, false, "no answer from the store");
        });
        if (store->IsInitialized()) {
            store->InitiatePurchase(productId);
            return;
        }
        if (_initializing) return; // bought once the store has started
        _initializing = true;
        engine::StoreListener listener;
        const auto handle = _answers.Handle();
        listener.onInitialized = engine::AnswerOnMainThread(handle, [this] { OnInitialized(); });
        listener.onInitializeFailed = engine::AnswerOnMainThread(handle, [this](engine::InitializationFailureReason, std::string message) {
            _initializing = false;
            FailAll("the store did not start: " + message);
        });
        listener.processPurchase = [handle, this](const engine::StoreProduct& product) {
            engine::AnswerOnMainThread(handle, [this](std::string id) { AnswerAny(id, true, {}); })(product.definition.id);
            return engine::PurchaseProcessingResult::Complete;
        };
        listener.onPurchaseFailed = engine::AnswerOnMainThread(handle, [this](engine::StoreProduct product, engine::PurchaseFailureReason reason) {
            AnswerAny(product.definition.id, false, engine::PurchaseFailureReasonName(reason));
        });
        std::vector<engine::ProductDefinition> products;
        for (const auto& [id, pending] : _pending) products.push_back({id, engine::ProductType::NonConsumable});
        store->Initialize(products, std::move(listener));
    }

private:
    struct Pending {
        int ticket = 0;
        OfferStore::Done done;
    };

    void OnInitialized() {
        _initializing = false;
        std::shared_ptr<engine::IPurchaseService> store = engine::DeviceServices::Store();
        std::vector<std::string> ids;
        for (const auto& [id, pending] : _pending) ids.push_back(id);
        for (const std::string& id : ids)
            if (store) store->InitiatePurchase(id);
    }

    void AnswerAny(const std::string& productId, bool bought, const std::string& reason) {
        const auto found = _pending.find(productId);
        if (found == _pending.end()) return;
        Answer(productId, found->second.ticket, bought, reason);
    }

    void Answer(const std::string& productId, int ticket, bool bought, const std::string& reason) {
        const auto found = _pending.find(productId);
        if (found == _pending.end() || found->second.ticket != ticket) return;
        OfferStore::Done done = std::move(found->second.done);
        _pending.erase(found);
        if (!bought) engine::Log::Warning("OfferStore: \"" + productId + "\" was not bought: " + reason);
        if (done) done(bought);
    }

    void FailAll(const std::string& reason) {
        std::vector<std::string> ids;
        for (const auto& [id, pending] : _pending) ids.push_back(id);
        for (const std::string& id : ids) AnswerAny(id, false, reason);
    }

    std::map<std::string, Pending> _pending;
    int _tickets = 0;
    bool _initializing = false;
    engine::AnswerHandle _answers;
};

} // namespace

void OfferStore::SetRoute(Route route) { InstalledRoute() = std::move(route); }

void OfferStore::Purchase(const std::string& productId, Done done) {
    if (const Route& route = InstalledRoute()) {
        route(productId, std::move(done));
        return;
    }
    DeviceRoute::Get().Purchase(productId, std::move(done));
}

} // namespace qv
