/*
 * Evaluates a card's price and value curves at a level, decides where its levels end, and
 * registers the enums, cards and the whole configuration for reflection. Levels are whole numbers
 * used directly as curve time, so a key at time 5 describes level 5. Nothing here holds progress:
 * the level and the reset multiplier are passed in by the caller.
 */
#include "economy/progression/IdleProgressionConfig.h"

#include "audio/AudioSystemUnit.h"
#include "economy/prices/SpendSettingsBase.h"
#include "economy/progression/IdleProgressionUi.h"
#include "gameplay/conditions/CommonConditionBase.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/assets/Sprite.h"

namespace qv {

// Gives the name as a string literal, so the caller has nothing to free. None and any number
// outside the enum both read "None".
const char* IdleProgressionTypeName(IdleProgressionType type) {
    switch (type) {
    case IdleProgressionType::PassiveIncome: return "PassiveIncome";
    case IdleProgressionType::IngameIncome: return "IngameIncome";
    case IdleProgressionType::Force: return "Force";
    case IdleProgressionType::Speed: return "Speed";
    case IdleProgressionType::NewElement: return "NewElement";
    case IdleProgressionType::AddMoney: return "AddMoney";
    case IdleProgressionType::Capacity: return "Capacity";
    case IdleProgressionType::Health: return "Health";
    default: return "None";
    }
}

// The curve gives the base price and the multiplier scales it afterwards: a curve value of 50 at
// level 3 with a multiplier of 2 costs 100. The product is taken in double, so a large multiplier
// does not overflow float.
double IdleProgressionConfigInfoBase::Price(int level, float multiplier) const {
    return static_cast<double>(PriceCurve.Evaluate(static_cast<float>(level))) * multiplier;
}

float IdleProgressionConfigInfoBase::Value(int level) const { return ValueForLevel(ValueCurve, level); }

// Static, so a curve can be read by level without a card; Value uses it with the card's own
// ValueCurve.
float IdleProgressionConfigInfoBase::ValueForLevel(const engine::AnimationCurve& curve, int level) {
    return curve.Evaluate(static_cast<float>(level));
}

bool IdleProgressionConfigInfoBase::IsMaxLevel(int level) const {
    // Checked before the keys, so an infinite card can go on past the end of its price curve.
    if (IsInfinityProgression) return false;
    const auto& keys = PriceCurve.Keys();
    // A card without a price curve has no top to reach.
    if (keys.empty()) return false;
    // At or past the last key: a level saved past it (an edited curve, old data) is the top too.
    return level >= static_cast<int>(keys.back().time);
}

// These strings are registered separately from the C++ names, so renaming an enumerator leaves its
// registered name as it was. A new type needs an entry here and a case in IdleProgressionTypeName,
// which otherwise answers "None" for it.
QV_REFLECT_ENUM(IdleProgressionType)
    .Value("None", IdleProgressionType::None)
    .Value("PassiveIncome", IdleProgressionType::PassiveIncome)
    .Value("IngameIncome", IdleProgressionType::IngameIncome)
    .Value("Force", IdleProgressionType::Force)
    .Value("Speed", IdleProgressionType::Speed)
    .Value("NewElement", IdleProgressionType::NewElement)
    .Value("AddMoney", IdleProgressionType::AddMoney)
    .Value("Capacity", IdleProgressionType::Capacity)
    .Value("Health", IdleProgressionType::Health);

// The two locked states differ for the manager: a Locked card may be turned into an ADS card, a
// LockedWithoutAdSpending card may not.
QV_REFLECT_ENUM(IdleProgressionCardState)
    .Value("None", IdleProgressionCardState::None)
    .Value("Unlocked", IdleProgressionCardState::Unlocked)
    .Value("Locked", IdleProgressionCardState::Locked)
    .Value("LockedMax", IdleProgressionCardState::LockedMax)
    .Value("ADS", IdleProgressionCardState::ADS)
    .Value("LockedWithoutAdSpending", IdleProgressionCardState::LockedWithoutAdSpending);

QV_REFLECT_ENUM(IdleProgressionAdDistributionType)
    .Value("None", IdleProgressionAdDistributionType::None)
    .Value("LastUpgraded", IdleProgressionAdDistributionType::LastUpgraded)
    .Value("AllAvailable", IdleProgressionAdDistributionType::AllAvailable);

// One restriction against another card. The manager blocks the purchase when the card leads
// WithType by at least LevelDiff levels and has itself reached MinLevel, so the default MinLevel
// of -1 sets no lower bound for levels counted from 0.
QV_REFLECT_RECORD(IdleRestrictDiffInfo)
    .Field("WithType", &IdleRestrictDiffInfo::WithType)
    .Field("LevelDiff", &IdleRestrictDiffInfo::LevelDiff)
    .Field("MinLevel", &IdleRestrictDiffInfo::MinLevel);

// A field left out of this list is not registered and stays unknown to reflection, so a new member
// that is to be authored needs a line here as well as in the header.
QV_REFLECT_TYPE(IdleProgressionConfigInfoBase, engine::ScriptableObject)
    .Field("Name", &IdleProgressionConfigInfoBase::Name)
    .Field("Type", &IdleProgressionConfigInfoBase::Type)
    .Field("SpendSettings", &IdleProgressionConfigInfoBase::SpendSettings)
    .Field("SpendSettingsWithoutAdSpending", &IdleProgressionConfigInfoBase::SpendSettingsWithoutAdSpending)
    .Field("Conditions", &IdleProgressionConfigInfoBase::Conditions)
    .Field("IsInfinityProgression", &IdleProgressionConfigInfoBase::IsInfinityProgression)
    .Field("PriceCurve", &IdleProgressionConfigInfoBase::PriceCurve)
    .Field("CanUseAdOnNotEnoughCurrency", &IdleProgressionConfigInfoBase::CanUseAdOnNotEnoughCurrency)
    .Field("ShouldSimplifyPrice", &IdleProgressionConfigInfoBase::ShouldSimplifyPrice)
    .Field("ValueCurve", &IdleProgressionConfigInfoBase::ValueCurve)
    .Field("ShouldSimplifyValue", &IdleProgressionConfigInfoBase::ShouldSimplifyValue)
    .Field("ShouldRoundToIntValue", &IdleProgressionConfigInfoBase::ShouldRoundToIntValue)
    .Field("ValueTextFormat", &IdleProgressionConfigInfoBase::ValueTextFormat)
    .Field("ResetLevel", &IdleProgressionConfigInfoBase::ResetLevel)
    .Field("ActiveSprite", &IdleProgressionConfigInfoBase::ActiveSprite)
    .Field("DisabledSprite", &IdleProgressionConfigInfoBase::DisabledSprite)
    .Field("BackgroundSprite", &IdleProgressionConfigInfoBase::BackgroundSprite)
    .Field("DisabledBackgroundSprite", &IdleProgressionConfigInfoBase::DisabledBackgroundSprite)
    .Field("UiTemplate", &IdleProgressionConfigInfoBase::UiTemplate)
    .Field("RestrictInfos", &IdleProgressionConfigInfoBase::RestrictInfos)
    .Field("UpdrageImpact", &IdleProgressionConfigInfoBase::UpdrageImpact)
    .Field("UpgradeAudio", &IdleProgressionConfigInfoBase::UpgradeAudio)
    .Field("FailUpdrageImpact", &IdleProgressionConfigInfoBase::FailUpdrageImpact)
    .Field("FailUpgradeAudio", &IdleProgressionConfigInfoBase::FailUpgradeAudio)
    .Field("EffectUpgradeUi", &IdleProgressionConfigInfoBase::EffectUpgradeUi)
    .Field("EffectUpgradeIngame", &IdleProgressionConfigInfoBase::EffectUpgradeIngame)
    .Field("IsLockedByAd", &IdleProgressionConfigInfoBase::IsLockedByAd);

QV_REFLECT_TYPE(IdleProgressionConfig, engine::ScriptableObject)
    .Field("Configs", &IdleProgressionConfig::Configs)
    .Field("MaxLevelText", &IdleProgressionConfig::MaxLevelText)
    .Field("PriceFormat", &IdleProgressionConfig::PriceFormat)
    .Field("ZeroPriceFormat", &IdleProgressionConfig::ZeroPriceFormat)
    .Field("AdLevelText", &IdleProgressionConfig::AdLevelText)
    .Field("ShowRealLevelNumber", &IdleProgressionConfig::ShowRealLevelNumber)
    .Field("LevelFormatText", &IdleProgressionConfig::LevelFormatText)
    .Field("TimeBetweenFreeCards", &IdleProgressionConfig::TimeBetweenFreeCards)
    .Field("LevelCountBetweenFreeCards", &IdleProgressionConfig::LevelCountBetweenFreeCards)
    .Field("PriceAmountNumbers", &IdleProgressionConfig::PriceAmountNumbers)
    .Field("PriceMultiplier", &IdleProgressionConfig::PriceMultiplier)
    .Field("AdDistributionType", &IdleProgressionConfig::AdDistributionType);

} // namespace qv
