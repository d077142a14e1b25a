#pragma once
// One player's experience: the value, clamped to the settings' range, and the level it gives,
// with change events. The owner keeps the value; nothing is saved here.

#include <memory>

#include "core/math/ranges/MinMaxFloat.h"
#include "economy/experience/CommonProgressionSettings.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

struct CommonProgressionInitInfo {
    std::shared_ptr<CommonProgressionSettings> Settings;
    // 0 or less keeps the settings' top level; above 0 it becomes the top level of every user
    // of the (shared) settings asset.
    int MaxLevel = 0;
};

class CommonProgressionController {
public:
    explicit CommonProgressionController(const CommonProgressionInitInfo& info);

    engine::Event<float> OnProgressChanged;
    engine::Event<int, int> OnLevelChanged;
    engine::Event<> OnProgressEmptied;

    float CurrentValue() const { return _currentValue; }
    void SetCurrentValue(float value);
    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int level);

    int MaxLevel() const;
    float MaxValue() const;
    bool IsMax() const { return IsMaxValue(_currentValue); }
    bool IsMaxValue(float value) const { return value >= MaxValue(); }
    float ExpForNextLevel() const { return ExpForLevelUp(_currentLevel + 1); }
    float ExpForLevelUp(int level) const;
    float ValueForLevel(int level) const;
    int LevelForValue(float value) const;
    float RatioForValue(float value) const;
    float ValueForRatio(float ratio, int level) const;
    MinMaxFloat MinMaxForLevel(int level) const;
    float MinValue() const { return _settings ? _settings->MinValue : 0.f; }
    const std::shared_ptr<CommonProgressionSettings>& Settings() const { return _settings; }

private:
    bool _isInitialized = false;
    float _currentValue = 0;
    int _currentLevel = -1;
    std::shared_ptr<CommonProgressionSettings> _settings;
};

} // namespace qv
