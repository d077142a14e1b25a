/*
 * Registers the product record and the catalogue asset with the type reflection, field by field
 * under their string names, and looks products up by id.
 */
#include "platform/device/store/StoreCatalogue.h"

#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(CatalogueProduct)
    .Field("id", &CatalogueProduct::id)
    .Field("type", &CatalogueProduct::type)
    .Field("price", &CatalogueProduct::price)
    .Field("priceText", &CatalogueProduct::priceText)
    .Field("currency", &CatalogueProduct::currency)
    .Field("title", &CatalogueProduct::title)
    .Field("description", &CatalogueProduct::description)
    .Field("payoutQuantity", &CatalogueProduct::payoutQuantity)
    .Field("payoutData", &CatalogueProduct::payoutData);

QV_REFLECT_TYPE(StoreCatalogue, ScriptableObject).Field("products", &StoreCatalogue::products);

// Scans in list order, so the first of two products sharing an id wins. The pointer refers into
// products and dangles once that vector reallocates.
const CatalogueProduct* StoreCatalogue::Find(const std::string& id) const {
    for (const auto& p : products)
        if (p.id == id) return &p;
    return nullptr;
}

} // namespace engine
