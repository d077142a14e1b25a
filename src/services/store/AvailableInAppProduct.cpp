/*
 * Holds the link between a configured product and the store's, and answers price questions from
 * whichever of them can. Bind supplies the store's side.
 */
#include "services/store/AvailableInAppProduct.h"

#include "services/store/InAppInfo.h"
#include "services/store/StorePriceText.h"

namespace qv {

void AvailableInAppProduct::Bind(engine::StoreProduct product) {
    // Stored before the event, so listeners already find HasProduct true and the store's price in
    // place.
    Product = std::move(product);
    OnInitialized.Invoke();
}

void AvailableInAppProduct::AnswerPrice(const std::function<void(const std::string&, float)>& callback) const {
    if (Product && Product->hasMetadata) {
        const auto& metadata = Product->metadata;
        callback(StorePriceText::WithDecimalPoint(metadata.localizedPriceString, metadata.localizedPrice),
                 static_cast<float>(metadata.localizedPrice));
        return;
    }
    callback(Info ? Info->DefaultPriceString() : std::string(), Info ? Info->DefaultPrice : 0.f);
}

void AvailableInAppProduct::GetPrice(std::function<void(const std::string&, float)> callback, std::weak_ptr<const void> owner) {
    if (!callback) return;
    AnswerPrice(callback);
    if (HasProduct()) return;
    // A default owner counts as expired from the start. Noting this now tells a caller without an
    // owner from one whose owner dies later.
    const bool bounded = !owner.expired();
    OnInitialized.SubscribeOnce([this, callback, owner, bounded] {
        if (bounded && owner.expired()) return;
        AnswerPrice(callback);
    });
}

} // namespace qv
