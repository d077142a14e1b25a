/*
 * Implements what rewards share: collecting at a temporary multiplier, and finding the element or
 * sprite for a tag, with the reward's ordinary ones as the fallback.
 */
#include "economy/rewards/RewardSO.h"

#include "economy/rewards/RewardUIElementBase.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"

namespace qv {

void RewardSO::CollectValue(double value) {
    // The value replaces the multiplier rather than scaling it: at multiplier 2, CollectValue(3)
    // collects at 3, not 6, and leaves 2 behind.
    const double previous = RewardMultiplier;
    RewardMultiplier = value;
    Collect();
    RewardMultiplier = previous;
}

bool RewardSO::TryGetUiInfo(const RewardUiInfo*& info, const std::string& tag) const {
    info = nullptr;
    if (tag.empty()) return false;
    for (const RewardUiInfo& each : _additionalUiInfos)
        if (each.UIElement && each.UIElement->Tag() == tag) {
            // Points into the reward's own list, so it holds only while that list is unchanged.
            // The first match wins.
            info = &each;
            return true;
        }
    return false;
}

const std::shared_ptr<RewardUIElementBase>& RewardSO::GetUiElement(const std::string& tag) const {
    const RewardUiInfo* info = nullptr;
    return TryGetUiInfo(info, tag) ? info->UIElement : UiElement();
}

std::shared_ptr<engine::Sprite> RewardSO::GetSprite(const std::string& tag) const {
    const RewardUiInfo* info = nullptr;
    // A matching entry may lack a sprite; the ordinary one is then used.
    if (TryGetUiInfo(info, tag) && info->Sprite) return info->Sprite;
    return Sprite();
}

QV_REFLECT_RECORD(RewardUiInfo).Field("UIElement", &RewardUiInfo::UIElement).Field("Sprite", &RewardUiInfo::Sprite);

QV_REFLECT_TYPE(RewardSO, engine::ScriptableObject)
    .Field("_sprite", &RewardSO::_sprite)
    .Field("_uiElement", &RewardSO::_uiElement)
    .Field("_additionalUiInfos", &RewardSO::_additionalUiInfos);

} // namespace qv
