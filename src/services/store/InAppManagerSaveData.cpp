/*
 * Defines the static lists the store flow shares and registers both for saving; migration then
 * fills only the owned products.
 */
#include "services/store/InAppManagerSaveData.h"

#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

std::vector<std::string> InAppManagerSaveData::PurchasedProducts;
std::vector<std::string> InAppManagerSaveData::GrantedTransactions;

QV_SAVE_DATA(InAppManagerSaveData, QuorvalenSaveData)
    .Static("PurchasedProducts", &InAppManagerSaveData::PurchasedProducts)
    .Static("GrantedTransactions", &InAppManagerSaveData::GrantedTransactions);

// Replaces the owned list outright; with no legacy list it becomes empty.
void InAppManagerSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    PurchasedProducts = engine::LegacyStore::LoadList<std::string>(LegacyPurchasedKey, {});
}

} // namespace qv
