#pragma once
// The idle cards' configuration: one entry per card (type, icons, header term, slot, a price
// rising linearly with the level, a value rising likewise, the top level and two effects),
// the haptics and sounds of a level-up and the time between two cards won for a video.
// Looked up with an empty key.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/objects/Object.h"
#include "services/haptics/ImpactFeedback.h"

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

namespace qv {

class AudioSystemUnit;

struct IdleLevelInfo {
    float modificator = 0;
    int price = 0;
};

struct IdleCardConfig {
    std::string idleType;
    std::shared_ptr<engine::Sprite> cardIcon;
    std::shared_ptr<engine::Sprite> disabledCardIcon;
    std::string name;
    int positionIndex = 0;
    int startPrice = 0;
    int priceChangeValue = 0;
    float startModificator = 0;
    float modificatorChangeValue = 0;
    int maxLevel = 0;
    engine::Ref<engine::ParticleSystem> effectUpgradeUi;
    engine::Ref<engine::ParticleSystem> effectUpgradeIngame;

    // The price of level `level` (level 1 costs startPrice).
    int Price(int level) const { return startPrice + priceChangeValue * (level - 1); }
    float Modificator(int level) const { return startModificator + modificatorChangeValue * static_cast<float>(level); }
    // The top is reached one level below maxLevel: a card there can no longer be bought.
    bool IsMaxLevel(int level) const { return level + 1 >= maxLevel; }
};

class IdleConfig : public engine::ScriptableObject {
public:
    // The first card of the type (exact match), or null.
    const IdleCardConfig* GetIdleConfig(const std::string& type) const;
    IdleLevelInfo GetIdleLevelInfo(const std::string& type, int level) const;
    static IdleLevelInfo GetIdleLevelInfo(int level, const IdleCardConfig& config);

    std::vector<IdleCardConfig> idleCardConfigs;
    ImpactFeedback levelUpImpact = ImpactFeedback::Medium;
    ImpactFeedback failLevelUpImpact = ImpactFeedback::None;
    std::shared_ptr<AudioSystemUnit> levelUpCardSound;
    std::shared_ptr<AudioSystemUnit> failLevelUpCardSound;
    std::string LevelFormatText = "Level {0}";
    float TimeBetweenFreeCards = 30;
    // Authored but read by nothing: the video collect of the income uses a fixed factor.
    int idleMoneysAdMultiplier = 3;
};

} // namespace qv
