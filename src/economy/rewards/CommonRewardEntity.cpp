/*
 * Registers the reward entity and its list for reflection, tying each member to its field name.
 */
#include "economy/rewards/CommonRewardEntity.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_RECORD(CommonRewardEntity).Field("Value", &CommonRewardEntity::Value).Field("Reward", &CommonRewardEntity::Reward);
QV_REFLECT_RECORD(CommonRewardEntityList).Field("Rewards", &CommonRewardEntityList::Rewards);

} // namespace qv
