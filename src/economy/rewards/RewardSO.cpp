#include "economy/rewards/RewardSO.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"

namespace qv {

void RewardSO::CollectValue(double value) {
    const double previous = RewardMultiplier;
    RewardMultiplier = value;
    Collect();
    RewardMultiplier = previous;
}

QV_REFLECT_TYPE(RewardSO, engine::ScriptableObject).Field("_sprite", &RewardSO::_sprite);

} // namespace qv
