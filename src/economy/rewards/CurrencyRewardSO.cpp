/*
 * Registers the three concrete currency rewards for reflection. Their authored members live in one
 * shared template, yet each type lists them itself, so a new authored field in the template needs
 * an entry in all three lists.
 */
#include "economy/rewards/CurrencyRewardSO.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(MainCurrencyRewardSO, RewardSO)
    .Field("amountToAdd", &MainCurrencyRewardSO::amountToAdd)
    .Field("_textAmountNumber", &MainCurrencyRewardSO::_textAmountNumber)
    .Field("_name", &MainCurrencyRewardSO::_name);
QV_REFLECT_TYPE(PremiumCurrencyRewardSO, RewardSO)
    .Field("amountToAdd", &PremiumCurrencyRewardSO::amountToAdd)
    .Field("_textAmountNumber", &PremiumCurrencyRewardSO::_textAmountNumber)
    .Field("_name", &PremiumCurrencyRewardSO::_name);
QV_REFLECT_TYPE(KeysCurrencyReward, RewardSO)
    .Field("amountToAdd", &KeysCurrencyReward::amountToAdd)
    .Field("_textAmountNumber", &KeysCurrencyReward::_textAmountNumber)
    .Field("_name", &KeysCurrencyReward::_name);

} // namespace qv
