#pragma once
// The idle progression's configuration: a list of cards (each its own asset) with a price
// curve and a value curve by level, one or two payers, conditions, restrictions against other
// cards, texts and looks; and the manager's texts, the free-card rules and the price
// multiplier curve applied on a reset. Looked up with an empty key.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Asset.h"
#include "platform/engine/objects/Object.h"
#include "services/haptics/ImpactFeedback.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
} // namespace engine

namespace qv {

class AudioSystemUnit;
class CommonConditionBase;
class IdleProgressionUiElement;
class SpendSettingsBase;

enum class IdleProgressionType {
    None = 0, PassiveIncome = 1, IngameIncome = 2, Force = 3, Speed = 4, NewElement = 5, AddMoney = 6, Capacity = 7, Health = 8
};
enum class IdleProgressionCardState { None = 0, Unlocked = 1, Locked = 2, LockedMax = 3, ADS = 4, LockedWithoutAdSpending = 5 };
enum class IdleProgressionAdDistributionType { None = 0, LastUpgraded = 1, AllAvailable = 2 };

const char* IdleProgressionTypeName(IdleProgressionType type);

struct IdleRestrictDiffInfo {
    IdleProgressionType WithType = IdleProgressionType::None;
    int LevelDiff = 0;
    int MinLevel = -1;
};

class IdleProgressionConfigInfoBase : public engine::ScriptableObject {
public:
    double Price(int level, float multiplier) const;
    float Value(int level) const;
    static float ValueForLevel(const engine::AnimationCurve& curve, int level);
    // The top is the last key of the price curve (or past it); an infinite card has none.
    bool IsMaxLevel(int level) const;

    std::string Name;
    IdleProgressionType Type = IdleProgressionType::None;
    std::shared_ptr<SpendSettingsBase> SpendSettings;
    std::shared_ptr<SpendSettingsBase> SpendSettingsWithoutAdSpending;
    std::vector<std::shared_ptr<CommonConditionBase>> Conditions;
    bool IsInfinityProgression = false;
    engine::AnimationCurve PriceCurve;
    bool CanUseAdOnNotEnoughCurrency = true;
    bool ShouldSimplifyPrice = true;
    engine::AnimationCurve ValueCurve;
    bool ShouldSimplifyValue = true;
    bool ShouldRoundToIntValue = true;
    std::string ValueTextFormat = "{0}";
    int ResetLevel = 0;
    std::shared_ptr<engine::Sprite> ActiveSprite;
    std::shared_ptr<engine::Sprite> DisabledSprite;
    std::shared_ptr<engine::Sprite> BackgroundSprite;
    std::shared_ptr<engine::Sprite> DisabledBackgroundSprite;
    engine::Ref<IdleProgressionUiElement> UiTemplate;
    std::vector<IdleRestrictDiffInfo> RestrictInfos;
    ImpactFeedback UpdrageImpact = ImpactFeedback::Medium;
    std::shared_ptr<AudioSystemUnit> UpgradeAudio;
    ImpactFeedback FailUpdrageImpact = ImpactFeedback::Medium;
    std::shared_ptr<AudioSystemUnit> FailUpgradeAudio;
    engine::Ref<engine::ParticleSystem> EffectUpgradeUi;
    engine::Ref<engine::ParticleSystem> EffectUpgradeIngame;
    bool IsLockedByAd = false;
};

class IdleProgressionConfig : public engine::ScriptableObject {
public:
    float PriceMultiplierForIndex(int index) const { return PriceMultiplier.Evaluate(static_cast<float>(index)); }

    std::vector<std::shared_ptr<IdleProgressionConfigInfoBase>> Configs;
    std::string MaxLevelText = "MAX";
    std::string PriceFormat = "{0}";
    std::string ZeroPriceFormat = "FREE";
    std::string AdLevelText = "FREE";
    bool ShowRealLevelNumber = true;
    std::string LevelFormatText = "LEVEL {0}";
    float TimeBetweenFreeCards = 30;
    int LevelCountBetweenFreeCards = 0;
    int PriceAmountNumbers = -1;
    engine::AnimationCurve PriceMultiplier;
    IdleProgressionAdDistributionType AdDistributionType = IdleProgressionAdDistributionType::LastUpgraded;
};

} // namespace qv
