#pragma once
// What the store flow remembers: the owned non-consumable products, and digests of the
// transactions already granted, so a purchase the store delivers again (the game was killed
// before it could tell the store it was done) is not granted twice.

#include <string>
#include <vector>

#include "save/QuorvalenSaveData.h"

namespace qv {

class InAppManagerSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyPurchasedKey = "purchased_products_ids";
    // How many granted transactions are remembered (the oldest go first).
    static constexpr size_t MaxGrantedTransactions = 64;

    static std::vector<std::string> PurchasedProducts;
    static std::vector<std::string> GrantedTransactions; // "sha256:..." of store transaction ids

    void SaveMigrate() override;
};

} // namespace qv
