/*
 * Computes a raised price and writes it to a label. Create runs after the offer button's own turn,
 * takes the button's product, looks it up in the store manager and asks for its price; the answer
 * goes through FullPriceText into the label's pattern.
 */
#include "services/store/InAppPriceOffsetComponent.h"

#include <cmath>

#include "platform/reflect/TypeBuilder.h"
#include "services/store/AvailableInAppProduct.h"
#include "services/store/InAppButton.h"
#include "services/store/InAppManager.h"
#include "services/store/StorePriceText.h"
#include "ui/TextUniversal.h"

namespace qv {

float InAppPriceOffsetComponent::Order() const {
    const InAppButton* button = _offerInAppButton.Get();
    return (button ? button->Order() : 0) + 1;
}

std::string InAppPriceOffsetComponent::FullPriceText(const std::string& priceText, float price, float offsetPercent, int roundTo) {
    const int step = roundTo > 0 ? roundTo : 1;
    // The percentage is a fraction, and the rise, not the total, is rounded up to a step: 20 at
    // 0.15 with step 5 rises by 3, rounded to 5, giving 25.
    const double offset = step * std::ceil(offsetPercent * price / step);
    const std::string shown = StorePriceText::Invariant(price);
    const std::string full = StorePriceText::Invariant(static_cast<float>(price + offset));
    std::string text = priceText;
    const size_t at = text.find(shown);
    // A price text that does not show the number plainly ("1,299.00") gets the full price alone.
    if (at == std::string::npos) return full;
    // Swapping only the first match keeps the currency sign around the number.
    return text.replace(at, shown.size(), full);
}

void InAppPriceOffsetComponent::Create() {
    InAppButton* button = _offerInAppButton.Get();
    InAppManager* manager = InAppManager::Instance();
    // Without a button, manager or product the label keeps its present text.
    if (!button || !manager || !button->CurrentInAppInfo()) return;
    const auto available = manager->GetAvailableProduct(button->CurrentInAppInfo().get());
    if (!available) return;
    engine::Ref<InAppPriceOffsetComponent> self(this);
    available->GetPrice(
        [self](const std::string& text, float price) {
            // The price may arrive after this component is destroyed, so the reference is checked
            // before its fields are read.
            if (!self) return;
            if (TextUniversal* label = self->_text.Get())
                label->SetText(self->_fullPricePattern,
                               TextFormatValues{FullPriceText(text, price, self->_priceOffsetPercent, self->_roundTo)});
        },
        _alive.Handle());
}

const engine::TypeRegistration InAppPriceOffsetComponent::reflection =
    engine::TypeBuilder<InAppPriceOffsetComponent, engine::Behaviour>()
        .Field("_text", &InAppPriceOffsetComponent::_text)
        .Field("_offerInAppButton", &InAppPriceOffsetComponent::_offerInAppButton)
        .Field("_priceOffsetPercent", &InAppPriceOffsetComponent::_priceOffsetPercent)
        .Field("_roundTo", &InAppPriceOffsetComponent::_roundTo)
        .Field("_fullPricePattern", &InAppPriceOffsetComponent::_fullPricePattern);

} // namespace qv
