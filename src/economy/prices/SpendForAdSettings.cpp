/*
 * Pays through the common advertisement payer, after telling it which placement the next video
 * belongs to.
 */
#include "economy/prices/SpendForAdSettings.h"

#include "economy/prices/AdvertisementPayer.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

ISpendImplementation* SpendForAdSettings::DefaultImplementation() { return AdvertisementPayer(); }

void SpendForAdSettings::TrySpendValue(std::function<void(bool)> callback, double value) {
    // Must precede the payment, since the base call hands the payer just a callback and a value.
    SetNextVideoPlacement(_placement);
    SpendSettingsBase::TrySpendValue(std::move(callback), value);
}

QV_REFLECT_TYPE(SpendForAdSettings, SpendSettingsBase)
    .Field("_placement", &SpendForAdSettings::_placement)
    .Field("_text", &SpendForAdSettings::_text);

} // namespace qv
