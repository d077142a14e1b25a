/*
 * Converts between experience values and levels. Refresh sums the per-level steps into cumulative
 * thresholds, and the lookups read those stored curves, so edited steps have no effect on them
 * until it runs again. RatioForValue and ValueForRatio undo each other within one level.
 */
#include "economy/experience/CommonProgressionSettings.h"

#include <cmath>

#include "core/math/ranges/MinMaxFloat.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {
constexpr float Tolerance = 0.001f;
}

// Steps of 0, 10 and 20 for levels 0, 1 and 2 give thresholds 0, 10 and 30, with MinValue 0 and
// MaxLevelCurve 2.
void CommonProgressionSettings::Refresh() {
    const auto& keys = ExperienceToNextLevel.Keys();
    MinValue = keys.empty() ? 0.f : keys.front().value;
    // Without keys the top is -1, so the loop below does not run and both derived curves stay
    // empty.
    MaxLevelCurve = keys.empty() ? -1 : static_cast<int>(std::nearbyint(keys.back().time));
    _experienceForLevel = engine::AnimationCurve();
    _levelForExperience = engine::AnimationCurve();
    float sum = 0;
    for (int level = 0; level <= MaxLevelCurve; ++level) {
        sum += ExperienceToNextLevel.Evaluate(static_cast<float>(level));
        _experienceForLevel.AddKey(static_cast<float>(level), sum);
        _levelForExperience.AddKey(sum, static_cast<float>(level));
    }
}

int CommonProgressionSettings::MaxLevel() {
    // The first call fixes the curve's top level, and a later Refresh does not change it;
    // SetMaxLevel does.
    if (!_maxLevel) _maxLevel = MaxLevelCurve;
    return *_maxLevel;
}

float CommonProgressionSettings::ValueForLevel(int level) const { return _experienceForLevel.Evaluate(static_cast<float>(level)); }

int CommonProgressionSettings::LevelForValue(float value) const {
    // A search over the thresholds rather than the level curve: between its keys a smooth curve
    // overshoots, which would name a level just before its threshold is reached.
    const auto& keys = _experienceForLevel.Keys();
    if (keys.empty()) return 0;
    std::size_t low = 0, high = keys.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        // The small slack lets a value that rounding left just under a threshold count as reaching
        // it. With thresholds 0, 10 and 30, value 10 ends with low at 2, so the key before it
        // gives level 1.
        if (keys[mid].value <= value + Tolerance * 0.01f) low = mid + 1;
        else high = mid;
    }
    const std::size_t at = low == 0 ? 0 : low - 1;
    return static_cast<int>(std::floor(keys[at].time + 0.5f));
}

float CommonProgressionSettings::ExpForLevelUp(int level) const { return ExperienceToNextLevel.Evaluate(static_cast<float>(level)); }

float CommonProgressionSettings::RatioForValue(float value) const {
    const int level = LevelForValue(value);
    const float a = ValueForLevel(level);
    const float b = ValueForLevel(level + 1);
    // Equal thresholds mean there is no next level; returning 1 also avoids dividing by zero.
    // Otherwise, with thresholds 10 and 30, value 15 gives 5 / 20 = 0.25.
    if (std::fabs(a - b) <= Tolerance) return 1.f;
    return (value - a) / (b - a);
}

// The ratio is not clamped, so one outside 0..1 gives a value beyond the level's range.
float CommonProgressionSettings::ValueForRatio(float ratio, int level) const {
    const float a = ValueForLevel(level);
    const float b = ValueForLevel(level + 1);
    return a + (b - a) * ratio;
}

MinMaxFloat CommonProgressionSettings::MinMaxForLevel(int level) const { return MinMaxFloat{ValueForLevel(level), ValueForLevel(level + 1)}; }

QV_REFLECT_TYPE(CommonProgressionSettings, engine::ScriptableObject)
    .Field("CanDecreaseOnMaxLevel", &CommonProgressionSettings::CanDecreaseOnMaxLevel)
    .Field("ExperienceToNextLevel", &CommonProgressionSettings::ExperienceToNextLevel)
    .Field("MinValue", &CommonProgressionSettings::MinValue)
    .Field("MaxLevelCurve", &CommonProgressionSettings::MaxLevelCurve)
    .Field("_levelForExperience", &CommonProgressionSettings::_levelForExperience)
    .Field("_experienceForLevel", &CommonProgressionSettings::_experienceForLevel);

} // namespace qv
