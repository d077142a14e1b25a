#pragma once
// A configured product as the store flow offers it: the product's info and, once the store is
// initialised, the store's own product with its localised price.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/store/PurchaseService.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class InAppInfo;

class AvailableInAppProduct {
public:
    explicit AvailableInAppProduct(std::shared_ptr<InAppInfo> info) : Info(std::move(info)) {}

    // Raised when the store binds its product (its price is known from then on).
    engine::Event<> OnInitialized;
    std::shared_ptr<InAppInfo> Info;
    std::optional<engine::StoreProduct> Product;

    bool HasProduct() const { return Product.has_value(); }
    void Bind(engine::StoreProduct product);

    // Calls back with (price text, price): the store's localised price (decimal separator made a
    // point) when the store gave one, else the product's default price. Before the store is
    // initialised it answers with the default at once and again with the store's price when
    // the product is bound. `owner` bounds that second answer: none once it has expired.
    void GetPrice(std::function<void(const std::string&, float)> callback, std::weak_ptr<const void> owner = {});

private:
    void AnswerPrice(const std::function<void(const std::string&, float)>& callback) const;
};

} // namespace qv
