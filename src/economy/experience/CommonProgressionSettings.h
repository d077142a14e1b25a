#pragma once
// Experience to levels: the experience each level step takes, as a curve over levels, and the
// cumulative curves derived from it (threshold value by level, level by value). The asset
// carries the derived curves; Refresh derives them again after the step curve was edited.

#include <optional>

#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Asset.h"

namespace qv {

struct MinMaxFloat;

class CommonProgressionSettings : public engine::ScriptableObject {
public:
    void Refresh();

    // The top level in use: set by a controller's init info, else the curve's top level.
    int MaxLevel();
    void SetMaxLevel(int level) { _maxLevel = level; }
    bool HasMaxLevel() const { return _maxLevel.has_value(); }
    float MaxValue() { return ValueForLevel(MaxLevel()); }

    float ValueForLevel(int level) const;
    // The highest level whose threshold the value reaches (the first level below the first threshold).
    int LevelForValue(float value) const;
    float ExpForLevelUp(int level) const;
    // How far the value is through its level, 0..1; 1 where the level has no next one.
    float RatioForValue(float value) const;
    float ValueForRatio(float ratio, int level) const;
    MinMaxFloat MinMaxForLevel(int level) const;

    const engine::AnimationCurve& ExperienceForLevelCurve() const { return _experienceForLevel; }
    const engine::AnimationCurve& LevelForExperienceCurve() const { return _levelForExperience; }

    // Content data.
    bool CanDecreaseOnMaxLevel = false;
    engine::AnimationCurve ExperienceToNextLevel;
    float MinValue = 0;
    int MaxLevelCurve = 0;
    engine::AnimationCurve _levelForExperience;
    engine::AnimationCurve _experienceForLevel;

private:
    std::optional<int> _maxLevel;
};

} // namespace qv
