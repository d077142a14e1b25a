/*
 * Draws the rewards for the chest room's sets and checks that the configuration can supply them.
 * GetRewards fills one set, with at most one place from GetBestReward and the rest from
 * GetBaseReward. Both fall back on a pick that redraws empty entries, and a failed pick leaves a
 * null place instead of a shorter set. Validate reports settings that could lead to such gaps,
 * without changing anything.
 */
#include "economy/chests/room/ChestRoomSettings.h"

#include "core/math/collections/ListUtills.h"
#include "economy/rewards/RewardSO.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"

namespace qv {

namespace {

// A uniform pick, drawn again (a bounded number of times, each logged) while it is none.
std::shared_ptr<RewardSO> PickNonNull(const std::vector<std::shared_ptr<RewardSO>>& pool, const std::string& what) {
    // An empty pool returns quietly here; GetRewards logs the missing reward.
    if (pool.empty()) return nullptr;
    // The first draw is not a redraw, so a limit of 3 would allow 4 draws, attempts 0 to 3. Only
    // the first empty one is logged. A pool with few filled entries can still end in null by
    // chance.
    for (int attempt = 0; attempt <= ChestRoomSettings::MaxNullRedraws; ++attempt) {
        std::shared_ptr<RewardSO> reward = ListUtills::GetRandomElement(pool);
        if (reward) return reward;
        if (attempt == 0)
            engine::Log::Error(what + " drew an empty entry; drawing again (up to " +
                               std::to_string(ChestRoomSettings::MaxNullRedraws) + " times)");
    }
    return nullptr;
}

// A pool that holds nothing but null entries counts as empty, which a plain size check would miss.
bool HasEntry(const std::vector<std::shared_ptr<RewardSO>>& pool) {
    for (const auto& reward : pool)
        if (reward) return true;
    return false;
}

} // namespace

std::string ChestRoomSettings::Name() const {
    return "ChestRoomSettings " + (resourcePath().empty() ? GetName() : resourcePath());
}

// First-priority rewards go first, as long as they can be collected: if one of three still can, it
// is certain to be picked. Once none is left, the infinity pool takes over, and its entries are
// not tested with CanCollect.
std::shared_ptr<RewardSO> ChestRoomSettings::GetBestReward() const {
    std::vector<std::shared_ptr<RewardSO>> collectable;
    for (const auto& reward : FirstPriorityBestRewards)
        if (reward && reward->CanCollect()) collectable.push_back(reward);
    if (!collectable.empty()) return ListUtills::GetRandomElement(collectable);
    return PickNonNull(InfinityCollectionBestRewards, Name() + ": InfinityCollectionBestRewards");
}

// The pool is not used up by a draw, so the same reward can fill several chests of a room.
std::shared_ptr<RewardSO> ChestRoomSettings::GetBaseReward() const { return PickNonNull(BaseRewards, Name() + ": BaseRewards"); }

std::vector<std::shared_ptr<RewardSO>> ChestRoomSettings::GetRewards(bool shouldGetBest, int count,
                                                                     std::shared_ptr<RewardSO>* best) const {
    std::vector<std::shared_ptr<RewardSO>> rewards;
    bool bestPlaced = false;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<RewardSO> reward;
        if (shouldGetBest && !bestPlaced) {
            reward = GetBestReward();
            // Set even when the draw gave null, so a set tries for the best reward only once. The
            // caller sees the null through the out pointer. With a count of 3, the set is one best
            // place followed by two base ones; the order gives nothing away, because GetReward
            // picks at random.
            bestPlaced = true;
            if (best) *best = reward;
            if (!reward) engine::Log::Error(Name() + ": no best reward to place; the place grants nothing");
        } else {
            reward = GetBaseReward();
            if (!reward) engine::Log::Error(Name() + ": no base reward to draw; the place grants nothing");
        }
        // A place that grants nothing stays a place: the set still opens `count` chests.
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

std::vector<std::string> ChestRoomSettings::Validate() const {
    std::vector<std::string> errors;
    // Base rewards are needed when a set has more than one chest, since the best reward takes one
    // place at most, or when the first set comes before the earliest best index. With 1 starting
    // chest and a minimum index of 1, that single chest is a base one.
    const bool hasOrdinaryPlaces = StartOpenSlotsCount > 1 || OpenSlotsCountPerAttempt > 1 ||
                                   (StartOpenSlotsCount > 0 && BestRewardAttemptIndexMin > 0);
    if (hasOrdinaryPlaces && !HasEntry(BaseRewards)) errors.push_back(Name() + ": BaseRewards has no reward to give");
    // Sets are numbered 0 to UnlockAttempts. With 2 attempts and a minimum index of 3, no set can
    // hold the best reward, so an empty pool is no error.
    if (BestRewardAttemptIndexMin <= UnlockAttempts && !HasEntry(InfinityCollectionBestRewards))
        errors.push_back(Name() + ": InfinityCollectionBestRewards has no reward to give once every first-priority "
                                  "reward is owned");
    if (CurrencyForOpenRoom < 0) errors.push_back(Name() + ": CurrencyForOpenRoom is negative");
    if (StartOpenSlotsCount < 0 || OpenSlotsCountPerAttempt < 0 || UnlockAttempts < 0)
        errors.push_back(Name() + ": a chest count or the unlock attempts is negative");
    return errors;
}

// Of the fields listed, Validate looks at the base and infinity pools, the price, the counts and
// the best index; the sprite, the flags and the first-priority pool go unchecked.
QV_REFLECT_TYPE(ChestRoomSettings, engine::ScriptableObject)
    .Field("BaseRewards", &ChestRoomSettings::BaseRewards)
    .Field("FirstPriorityBestRewards", &ChestRoomSettings::FirstPriorityBestRewards)
    .Field("InfinityCollectionBestRewards", &ChestRoomSettings::InfinityCollectionBestRewards)
    .Field("ShouldSpendAllCurrency", &ChestRoomSettings::ShouldSpendAllCurrency)
    .Field("CurrencyForOpenRoom", &ChestRoomSettings::CurrencyForOpenRoom)
    .Field("StartOpenSlotsCount", &ChestRoomSettings::StartOpenSlotsCount)
    .Field("OpenSlotsCountPerAttempt", &ChestRoomSettings::OpenSlotsCountPerAttempt)
    .Field("UnlockAttempts", &ChestRoomSettings::UnlockAttempts)
    .Field("BestRewardAttemptIndexMin", &ChestRoomSettings::BestRewardAttemptIndexMin)
    .Field("ClosedElementSprite", &ChestRoomSettings::ClosedElementSprite)
    .Field("ShouldControlBanner", &ChestRoomSettings::ShouldControlBanner)
    .Field("ShouldUseNewSkin", &ChestRoomSettings::ShouldUseNewSkin);

} // namespace qv
