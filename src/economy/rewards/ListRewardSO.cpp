/*
 * Every getter goes through Reward, which picks on first use and then keeps the pick, so type,
 * text and icon read in a row describe the same reward. Collect and UnCollect act on that pick and
 * then drop it. Picking happens in const methods, which is why the pick is a mutable member.
 */
#include "economy/rewards/ListRewardSO.h"

#include "core/math/collections/ListUtills.h"
#include "economy/rewards/RewardUIElementBase.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"

namespace qv {

namespace {
// UiElement and Sprite return references, so their "nothing" answer needs a null pointer that
// outlives the call; a reference to a temporary would dangle.
const std::shared_ptr<RewardUIElementBase> NoElement;
const std::shared_ptr<engine::Sprite> NoSprite;
} // namespace

const std::shared_ptr<RewardSO>& ListRewardSO::Reward() const {
    // A pick already held is returned without checking again that it can be collected;
    // RefreshReward replaces it. When nothing could be picked it stays null, and the next read
    // tries again.
    if (!_currentReward) RefreshReward();
    return _currentReward;
}

void ListRewardSO::RefreshReward() const {
    if (_isRandom) {
        std::vector<std::shared_ptr<RewardSO>> collectable;
        for (const auto& reward : _rewards)
            if (reward && reward->CanCollect()) collectable.push_back(reward);
        // Unlike the ordered branch, this overwrites the earlier pick even when no candidate is
        // left, and the default then takes its place.
        _currentReward = collectable.empty() ? nullptr : ListUtills::GetRandomElement(collectable);
    } else {
        // With nothing collectable the earlier pick stays.
        for (const auto& reward : _rewards)
            if (reward && reward->CanCollect()) {
                _currentReward = reward;
                break;
            }
    }
    // The default is taken without asking whether it can be collected, so CanCollect on the list
    // may still be false.
    if (!_currentReward) _currentReward = _defaultReward;
}

std::shared_ptr<RewardSO> ListRewardSO::GetRewardForId(const std::string& id) const {
    for (const auto& reward : _rewards)
        if (reward && reward->Id() == id) return reward;
    if (_defaultReward && _defaultReward->Id() == id) return _defaultReward;
    return nullptr;
}

bool ListRewardSO::CanCollect() const { return Reward() && Reward()->CanCollect(); }
float ListRewardSO::RewardWeight() const { return Reward() ? Reward()->RewardWeight() : 0.0f; }
std::string ListRewardSO::RewardType() const { return Reward() ? Reward()->RewardType() : RewardTypes::None; }
std::string ListRewardSO::Text() const { return Reward() ? Reward()->Text() : std::string(); }
std::string ListRewardSO::Id() const { return Reward() ? Reward()->Id() : std::string(); }
const std::shared_ptr<RewardUIElementBase>& ListRewardSO::UiElement() const {
    return Reward() ? Reward()->UiElement() : NoElement;
}
const std::shared_ptr<engine::Sprite>& ListRewardSO::Sprite() const { return Reward() ? Reward()->Sprite() : NoSprite; }

void ListRewardSO::Collect() {
    // The local copy keeps the pick alive through its own Collect, even if the list drops or
    // replaces its pointer meanwhile.
    if (const std::shared_ptr<RewardSO> pick = Reward()) pick->Collect();
    _currentReward = nullptr;
}

void ListRewardSO::UnCollect() {
    if (const std::shared_ptr<RewardSO> pick = Reward()) pick->UnCollect();
    _currentReward = nullptr;
}

QV_REFLECT_TYPE(ListRewardSO, RewardSO)
    .Field("_rewards", &ListRewardSO::_rewards)
    .Field("_defaultReward", &ListRewardSO::_defaultReward)
    .Field("_isRandom", &ListRewardSO::_isRandom);

} // namespace qv
