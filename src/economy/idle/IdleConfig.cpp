/*
 * Finds a card's configuration by its type and works out the value and price of a level from it,
 * and registers the fields of both records for reflection. Lookups by type go through
 * GetIdleConfig, and the sums themselves are left to IdleCardConfig.
 */
#include "economy/idle/IdleConfig.h"

#include "audio/AudioSystemUnit.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/assets/Sprite.h"

namespace qv {

const IdleCardConfig* IdleConfig::GetIdleConfig(const std::string& type) const {
    // The pointer returned points into idleCardConfigs, so it holds until that vector is changed.
    for (const auto& config : idleCardConfigs)
        if (config.idleType == type) return &config;
    return nullptr;
}

IdleLevelInfo IdleConfig::GetIdleLevelInfo(const std::string& type, int level) const {
    const IdleCardConfig* config = GetIdleConfig(type);
    // An unknown type gives a value and price of 0, which a caller can't tell from a card
    // configured with zeros.
    return config ? GetIdleLevelInfo(level, *config) : IdleLevelInfo{};
}

IdleLevelInfo IdleConfig::GetIdleLevelInfo(int level, const IdleCardConfig& config) {
    // The value counts steps from level 0, the price from level 1: with starts of 10 and 100 and
    // steps of 2 and 50, level 3 gives 16 and 200.
    return IdleLevelInfo{config.Modificator(level), config.Price(level)};
}

QV_REFLECT_RECORD(IdleCardConfig)
    .Field("idleType", &IdleCardConfig::idleType)
    .Field("cardIcon", &IdleCardConfig::cardIcon)
    .Field("disabledCardIcon", &IdleCardConfig::disabledCardIcon)
    .Field("name", &IdleCardConfig::name)
    .Field("positionIndex", &IdleCardConfig::positionIndex)
    .Field("startPrice", &IdleCardConfig::startPrice)
    .Field("priceChangeValue", &IdleCardConfig::priceChangeValue)
    .Field("startModificator", &IdleCardConfig::startModificator)
    .Field("modificatorChangeValue", &IdleCardConfig::modificatorChangeValue)
    .Field("maxLevel", &IdleCardConfig::maxLevel)
    .Field("effectUpgradeUi", &IdleCardConfig::effectUpgradeUi)
    .Field("effectUpgradeIngame", &IdleCardConfig::effectUpgradeIngame);

QV_REFLECT_TYPE(IdleConfig, engine::ScriptableObject)
    .Field("idleCardConfigs", &IdleConfig::idleCardConfigs)
    .Field("levelUpImpact", &IdleConfig::levelUpImpact)
    .Field("failLevelUpImpact", &IdleConfig::failLevelUpImpact)
    .Field("levelUpCardSound", &IdleConfig::levelUpCardSound)
    .Field("failLevelUpCardSound", &IdleConfig::failLevelUpCardSound)
    .Field("LevelFormatText", &IdleConfig::LevelFormatText)
    .Field("TimeBetweenFreeCards", &IdleConfig::TimeBetweenFreeCards)
    .Field("idleMoneysAdMultiplier", &IdleConfig::idleMoneysAdMultiplier);

} // namespace qv
