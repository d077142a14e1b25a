/*
 * Registers the offline reward configuration with the reflection system, tying each field name to
 * its member.
 */
#include "economy/offers/OfflineRewardConfig.h"

#include "economy/rewards/CurrencyRewardSO.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// The strings are the registered names, independent of the C++ identifiers: renaming a member
// alone leaves its registered name as it was.
QV_REFLECT_TYPE(OfflineRewardConfig, engine::ScriptableObject)
    .Field("OfflineReward", &OfflineRewardConfig::OfflineReward)
    .Field("OfflineMinutesRange", &OfflineRewardConfig::OfflineMinutesRange)
    .Field("IncomeMultiplier", &OfflineRewardConfig::IncomeMultiplier)
    .Field("ShouldShowPopupOnStart", &OfflineRewardConfig::ShouldShowPopupOnStart)
    .Field("RewardPopupShowDelay", &OfflineRewardConfig::RewardPopupShowDelay)
    .Field("RewardPopupMultiplier", &OfflineRewardConfig::RewardPopupMultiplier)
    .Field("TestMinutes", &OfflineRewardConfig::TestMinutes)
    .Field("CustomRewardPerMinute", &OfflineRewardConfig::CustomRewardPerMinute);

} // namespace qv
