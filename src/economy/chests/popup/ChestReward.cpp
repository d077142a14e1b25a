/*
 * Draws the contents of a chest, grants them and keeps the count of openings that missed the best
 * reward. FillRewards turns that count into group weights, makes one weighted draw for the first
 * place and fills the other places from the first group. Rewards and BestReward trigger the draw
 * when none is held, and both read the same result. Collected then moves the count and discards
 * the draw, so the next opening uses the new weights.
 */
#include "economy/chests/popup/ChestReward.h"

#include <algorithm>

#include "core/content/ConfigCacheManager.h"
#include "core/singletons/SingletonRegistry.h"
#include "core/text/TextsSettings.h"
#include "economy/chests/popup/RewardChestModel.h"
#include "economy/rewards/RewardUIElementBase.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"

namespace qv {

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals. While it is empty, FillRewards uses the engine's random range.
ChestReward::RollSource& Roll() {
    static ChestReward::RollSource source;
    return source;
}

std::string AssetName(const ChestReward& chest) {
    return chest.resourcePath().empty() ? chest.GetName() : chest.resourcePath();
}

} // namespace

// Both statics are set up on the first call, so the reset is registered once. The map is shared,
// so chests with the same id share one counter.
SafeDictionary<std::string, int>& ChestRewardSaveData::OpenTriesCount() {
    static SafeDictionary<std::string, int> counts;
    // The counters live as long as the singletons: a new run starts them from 0.
    static const bool resetRegistered = [] {
        SingletonRegistry::RegisterReset([] { counts.clear(); });
        return true;
    }();
    (void)resetRegistered;
    return counts;
}

// Passing an empty function brings back the engine's random range.
void ChestReward::SetRollSource(RollSource source) { Roll() = std::move(source); }

// Without a cache manager or its settings, the text is the default of a freshly built
// TextsSettings.
std::string ChestReward::Text() const {
    if (ConfigCacheManager::HasInstance())
        if (const TextsSettings* texts = ConfigCacheManager::Instance()->TextsSettings()) return texts->ChestText;
    return TextsSettings().ChestText;
}

int ChestReward::OpenTriesCount() const { return ChestRewardSaveData::OpenTriesCount()[_chestId]; }

void ChestReward::SetOpenTriesCount(int value) { ChestRewardSaveData::OpenTriesCount()[_chestId] = value; }

// The result runs parallel to _rewardsChanceInfos, index for index. These are weights, not
// percentages: a Chance of 10 with a ChanceDelta of 5 gives 25 after three tries, whatever the
// other groups sum to.
std::vector<float> ChestReward::GroupChances() const {
    const int tries = OpenTriesCount();
    std::vector<float> chances;
    chances.reserve(_rewardsChanceInfos.size());
    for (const RewardsChanceInfo& info : _rewardsChanceInfos) chances.push_back(info.GetChance(tries));
    return chances;
}

std::shared_ptr<RewardSO> ChestReward::FirstGroupReward() const {
    if (_rewardsChanceInfos.empty() || !_rewardsChanceInfos.front().Rewards) return nullptr;
    return _rewardsChanceInfos.front().Rewards->Reward();
}

// Walks the running sum of the weights until it exceeds the roll. With weights 70 and 30, a roll
// of 75 passes the first sum (70) and stops at the second (100), so groupIndex is 1. On any
// fallback groupIndex stays 0, which lets the caller tell a real hit on a later group from a
// substitute.
std::shared_ptr<RewardSO> ChestReward::DrawPlace(bool weighted, float roll, int* groupIndex) const {
    std::shared_ptr<RewardSO> reward;
    *groupIndex = 0;
    if (weighted) {
        const std::vector<float> chances = GroupChances();
        float sum = 0;
        for (std::size_t i = 0; i < chances.size(); ++i) {
            sum += chances[i];
            // The comparison is strict, so a roll of exactly 70 belongs to the second group and a
            // group of weight 0 is never hit.
            if (roll < sum) {
                const auto& group = _rewardsChanceInfos[i].Rewards;
                reward = group ? group->Reward() : nullptr;
                if (reward) *groupIndex = static_cast<int>(i);
                break;
            }
        }
    }
    // An empty pick, a roll past every group or an unweighted place: the first group's reward.
    for (int attempt = 0; !reward && attempt <= MaxNullRedraws; ++attempt) reward = FirstGroupReward();
    // Reached after MaxNullRedraws + 1 attempts, as the loop counts from 0 through the limit.
    if (!reward) engine::Log::Error("ChestReward " + AssetName(*this) + ": the first group gave no reward; the place grants nothing");
    return reward;
}

void ChestReward::FillRewards() {
    _rewards.clear();
    _bestReward = {};
    // Set even if the draw turns out empty, so that an empty result is kept and not redrawn on
    // each access.
    _drawn = true;
    const int count = std::max(0, _rewardsCount.RandomValue());
    const std::vector<float> chances = GroupChances();
    float total = 0;
    for (float chance : chances) total += chance;
    // One roll serves the whole opening. If all weights are 0 it is not below any sum, and the
    // first group supplies the reward.
    const float roll = Roll() ? Roll()(total) : engine::Random::Range(0.0f, total);
    std::shared_ptr<RewardSO> bestDrawn;
    for (int k = 0; k < count; ++k) {
        // With a count of 3, place 0 is drawn by weight and places 1 and 2 come from the first
        // group. _disableBestReward makes place 0 like the others.
        const bool weighted = k == 0 && !_disableBestReward;
        int group = 0;
        std::shared_ptr<RewardSO> reward = DrawPlace(weighted, roll, &group);
        // A place without a reward is left out, so the list can be shorter than count.
        if (!reward) continue;
        // The roll landed on the best group: that draw is this opening's best reward, not a second draw.
        if (weighted && group > 0 && group + 1 == static_cast<int>(_rewardsChanceInfos.size())) bestDrawn = reward;
        _rewards.push_back(std::move(reward));
    }
    // Without groups there is no last element to read, and _bestReward stays empty.
    if (_rewardsChanceInfos.empty()) return;
    const RewardsChanceInfo& last = _rewardsChanceInfos.back();
    _bestReward.Chance = chances.back();
    _bestReward.Group = last.Rewards;
    // A best reward that was drawn is the same pointer as the entry in _rewards, which is how
    // Collect recognizes a win. Otherwise this is a separate draw from the last group, for
    // display.
    _bestReward.Reward = bestDrawn ? bestDrawn : (last.Rewards ? last.Rewards->Reward() : nullptr);
}

// The reference points to the member, whose contents change with the next FillRewards or
// Collected. Copy it to keep the rewards longer.
const std::vector<std::shared_ptr<RewardSO>>& ChestReward::Rewards() {
    if (!_drawn) FillRewards();
    return _rewards;
}

const ChestBestReward& ChestReward::BestReward() {
    if (!_drawn) FillRewards();
    return _bestReward;
}

void ChestReward::Collect() {
    // A copy: a reward may be this chest again (a chest in a chest draws its own opening).
    const std::vector<std::shared_ptr<RewardSO>> rewards = Rewards();
    // Copied before the grants, because Collected clears _bestReward.
    const std::shared_ptr<RewardSO> best = BestReward().Reward;
    for (const auto& reward : rewards)
        if (reward && reward.get() != this) reward->Collect();
    // The win is decided by pointer identity, and the opening is recorded after every grant.
    Collected(best && std::find(rewards.begin(), rewards.end(), best) != rewards.end());
}

// Collected is not called here, so the open count does not move and the draw is kept. An entry
// that is this same chest is skipped, as it would recurse without end.
void ChestReward::UnCollect() {
    const std::vector<std::shared_ptr<RewardSO>> rewards = Rewards();
    for (const auto& reward : rewards)
        if (reward && reward.get() != this) reward->UnCollect();
}

// From a count of 4, a miss gives 5 and a win gives 0.
void ChestReward::Collected(bool isCollectBest) {
    SetOpenTriesCount(isCollectBest ? 0 : OpenTriesCount() + 1);
    _rewards.clear();
    _bestReward = {};
    _drawn = false;
}

// The limit is tested on the next value and may be reached exactly. With a Chance of 10 and a
// ChanceDelta of 15, the step from 5 to 6 tries gives 100 and is taken; the one to 7 would give
// 115 and is refused. Rewards already drawn stay as they are, and just the stored best chance is
// updated.
void ChestReward::IncreaseChance() {
    if (_rewardsChanceInfos.empty()) return;
    const RewardsChanceInfo& last = _rewardsChanceInfos.back();
    const int tries = OpenTriesCount();
    if (last.GetChance(tries + 1) > MaxChance) return;
    SetOpenTriesCount(tries + 1);
    _bestReward.Chance = last.GetChance(tries + 1);
}

// Stops at the first problem and leaves error untouched on success. The first group is checked
// because every failed or unweighted place falls back to it.
bool ChestReward::Validate(std::string& error) const {
    const std::string name = "ChestReward " + AssetName(*this);
    if (_rewardsChanceInfos.empty() || !_rewardsChanceInfos.front().Rewards ||
        _rewardsChanceInfos.front().Rewards->Rewards().empty()) {
        error = name + ": the first group has no reward to give";
        return false;
    }
    if (_rewardsCount.Min < 1 || _rewardsCount.Max < _rewardsCount.Min) {
        error = name + ": _rewardsCount {" + std::to_string(_rewardsCount.Min) + ", " + std::to_string(_rewardsCount.Max) +
                "} may give no reward (it must be at least 1, Max not below Min)";
        return false;
    }
    if (!_chestModel) {
        error = name + ": no _chestModel to show";
        return false;
    }
    return true;
}

QV_REFLECT_RECORD(RewardsChanceInfo)
    .Field("Chance", &RewardsChanceInfo::Chance)
    .Field("ChanceDelta", &RewardsChanceInfo::ChanceDelta)
    .Field("Rewards", &RewardsChanceInfo::Rewards);

QV_REFLECT_TYPE(ChestReward, RewardSO)
    .Field("_chestId", &ChestReward::_chestId)
    .Field("_bestUiElement", &ChestReward::_bestUiElement)
    .Field("_rewardsChanceInfos", &ChestReward::_rewardsChanceInfos)
    .Field("_chestSprite", &ChestReward::_chestSprite)
    .Field("_chestModel", &ChestReward::_chestModel)
    .Field("_rewardsCount", &ChestReward::_rewardsCount)
    .Field("_disableBestReward", &ChestReward::_disableBestReward);

} // namespace qv
