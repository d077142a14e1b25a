/*
 * Supplies a product's fallback price text, its analytics kind and the granting or taking back of
 * its reward, and registers the authored fields. Both reward hooks work on the same authored
 * entity.
 */
#include "services/store/InAppInfo.h"

#include "platform/reflect/TypeBuilder.h"
#include "services/store/StorePriceText.h"

namespace qv {

std::string InAppInfo::DefaultPriceString() const { return "$" + StorePriceText::Invariant(DefaultPrice); }

std::string InAppInfo::InappTypeString() const {
    if (!InappType.empty()) return InappType;
    return Reward.Reward ? Reward.Reward->RewardType() : std::string();
}

void InAppInfo::Collect() { Reward.Collect(); }

// Goes past the entity to the reward inside it, hence the null check; a product without a reward
// has nothing to take back.
void InAppInfo::UnCollect() {
    if (Reward.Reward) Reward.Reward->UnCollect();
}

QV_REFLECT_RECORD(InAppExtBase);
QV_REFLECT_TYPE(InAppInfo, engine::ScriptableObject)
    .Field("ProductType", &InAppInfo::ProductType)
    .Field("PurchaseIdMultiplatformInfo", &InAppInfo::PurchaseIdMultiplatformInfo)
    .Field("DefaultPrice", &InAppInfo::DefaultPrice)
    .Field("Reward", &InAppInfo::Reward)
    .Field("InappType", &InAppInfo::InappType)
    .Field("IsSupported", &InAppInfo::IsSupported)
    .Field("Extensions", &InAppInfo::Extensions);

} // namespace qv
