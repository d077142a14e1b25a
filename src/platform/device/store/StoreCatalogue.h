#pragma once
// The products the store stand-in sells, authored in content (Resources/Device/StoreCatalogue):
// per product its id, type, price, the price text the store would show, currency, title,
// description and payout.

#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace engine {

struct CatalogueProduct {
    std::string id;
    int type = 0; // ProductType: 0 consumable, 1 non-consumable, 2 subscription
    double price = 0;
    std::string priceText; // empty: the price with two decimals and the currency code
    std::string currency = "USD";
    std::string title;
    std::string description;
    double payoutQuantity = 0; // 0: no payout
    std::string payoutData;
};

class StoreCatalogue : public ScriptableObject {
public:
    std::vector<CatalogueProduct> products;

    const CatalogueProduct* Find(const std::string& id) const;
};

} // namespace engine
