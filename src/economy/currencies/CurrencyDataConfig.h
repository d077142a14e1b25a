#pragma once
// The configuration asset of one currency: its start balance, icon and default reward. The
// three assets are told apart by their names ("Main", "Premium", "Keys").

#include <memory>

#include "platform/assets/Asset.h"

namespace engine {
class Sprite;
}

namespace qv {

class ICurrencyReward;
class RewardSO;

class CurrencyDataConfig : public engine::ScriptableObject {
public:
    float DefaultValue() const { return defaultValue; }
    const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }
    // The default reward as a currency reward, or null when it is none.
    ICurrencyReward* CurrencyDefaultReward() const;

    // Authored data.
    float defaultValue = 0;
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<RewardSO> DefaultReward;
};

} // namespace qv
