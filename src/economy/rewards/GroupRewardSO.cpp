/*
 * Remembers a pick at two levels: a pointer in each group, tried first, and a static map from
 * group id to reward id that groups share. Reward only chooses and grants nothing, while Collect
 * and UnCollect ignore the choice and walk the whole list.
 */
#include "economy/rewards/GroupRewardSO.h"

#include "core/math/collections/ListUtills.h"
#include "core/singletons/SingletonRegistry.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

SafeDictionary<std::string, std::string>& GroupRewardSOSaveData::RememberedIds() {
    static SafeDictionary<std::string, std::string> ids;
    // A run is the engine's lifetime, as for the singletons.
    static const bool resetRegistered = [] {
        // Runs inside the initialiser of a static, so the clearing is registered once however
        // often the map is asked for.
        SingletonRegistry::RegisterReset([] { ids.clear(); });
        return true;
    }();
    (void)resetRegistered;
    return ids;
}

std::shared_ptr<RewardSO> GroupRewardSO::Reward() {
    // Without remembering, each call draws afresh from the whole list and leaves the shared map
    // untouched.
    if (!_shouldRememberReward) return _rewards.empty() ? nullptr : ListUtills::GetRandomElement(_rewards);
    if (_rememberedReward && _rememberedReward->CanCollect()) return _rememberedReward;
    _rememberedReward = nullptr;

    SafeDictionary<std::string, std::string>& ids = GroupRewardSOSaveData::RememberedIds();
    std::shared_ptr<RewardSO> candidate;
    const auto entry = ids.find(_groupId);
    if (entry != ids.end() && !entry->second.empty())
        for (const auto& reward : _rewards)
            if (reward && reward->Id() == entry->second) {
                // The id is matched against this group's own list, so a pick shared by a group
                // with other rewards may find nothing here and lead to the search below.
                candidate = reward;
                break;
            }
    if (!candidate || !candidate->CanCollect()) {
        candidate = nullptr;
        for (const auto& reward : _rewards)
            if (reward && reward->CanCollect()) {
                candidate = reward;
                break;
            }
        // Written even when nothing is collectable: the empty id replaces the outdated one, and
        // the lookup above skips empty ids.
        ids[_groupId] = candidate ? candidate->Id() : std::string();
    }
    _rememberedReward = candidate;
    return candidate;
}

void GroupRewardSO::Collect() {
    for (const auto& reward : _rewards)
        if (reward) reward->Collect();
}

void GroupRewardSO::UnCollect() {
    for (const auto& reward : _rewards)
        if (reward) reward->UnCollect();
}

QV_REFLECT_TYPE(GroupRewardSO, RewardSO)
    .Field("_shouldRememberReward", &GroupRewardSO::_shouldRememberReward)
    .Field("_rewards", &GroupRewardSO::_rewards)
    .Field("_groupId", &GroupRewardSO::_groupId)
    .Field("CanCollect", &GroupRewardSO::canCollect)
    .Field("RewardWeight", &GroupRewardSO::rewardWeight)
    .Field("RewardType", &GroupRewardSO::rewardType)
    .Field("Text", &GroupRewardSO::text);

} // namespace qv
