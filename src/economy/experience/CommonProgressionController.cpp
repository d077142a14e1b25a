/*
 * Turns an experience value into a level through the settings asset and tells listeners about
 * both. Changes run through SetCurrentValue, which clamps and stores the value, derives the level
 * from it and then raises the events. Numeric queries forward to the settings and give 0 without
 * them.
 */
#include "economy/experience/CommonProgressionController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/basics/Log.h"

namespace qv {

CommonProgressionController::CommonProgressionController(const CommonProgressionInitInfo& info) : _settings(info.Settings) {
    if (!_settings) {
        engine::Log::Error("CommonProgressionController: made without settings; the value stays at 0");
        return;
    }
    // Must precede the first SetCurrentValue, whose clamp depends on the top level.
    if (info.MaxLevel > 0) _settings->SetMaxLevel(info.MaxLevel);
    // Moves the level off its initial -1. _isInitialized is still false, so starting at the
    // minimum raises no OnProgressEmptied.
    SetCurrentValue(_settings->MinValue);
    _isInitialized = true;
}

void CommonProgressionController::SetCurrentValue(float value) {
    if (!_settings) return;
    // At the top level a lower value is dropped without an event, unless the settings allow a
    // decrease.
    if (!_settings->CanDecreaseOnMaxLevel && _currentLevel == MaxLevel() && value < _currentValue) return;
    // An inverted range (a top value below the first threshold) keeps the first threshold.
    value = std::max(_settings->MinValue, std::min(value, MaxValue()));
    // Stored before the events, so a handler reading CurrentValue sees the new value. A level
    // change is reported before the progress change.
    _currentValue = value;
    const int level = LevelForValue(value);
    if (level != _currentLevel) SetCurrentLevel(level);
    OnProgressChanged.Invoke(value);
    if (_isInitialized && std::fabs(value - _settings->MinValue) <= 1e-5f) OnProgressEmptied.Invoke();
}

void CommonProgressionController::SetCurrentLevel(int level) {
    const int old = _currentLevel;
    _currentLevel = level;
    OnLevelChanged.Invoke(old, level);
}

int CommonProgressionController::MaxLevel() const { return _settings ? _settings->MaxLevel() : 0; }
float CommonProgressionController::MaxValue() const { return _settings ? _settings->MaxValue() : 0.f; }
float CommonProgressionController::ExpForLevelUp(int level) const { return _settings ? _settings->ExpForLevelUp(level) : 0.f; }
float CommonProgressionController::ValueForLevel(int level) const { return _settings ? _settings->ValueForLevel(level) : 0.f; }
int CommonProgressionController::LevelForValue(float value) const { return _settings ? _settings->LevelForValue(value) : 0; }
float CommonProgressionController::RatioForValue(float value) const { return _settings ? _settings->RatioForValue(value) : 0.f; }
float CommonProgressionController::ValueForRatio(float ratio, int level) const {
    return _settings ? _settings->ValueForRatio(ratio, level) : 0.f;
}
MinMaxFloat CommonProgressionController::MinMaxForLevel(int level) const {
    return _settings ? _settings->MinMaxForLevel(level) : MinMaxFloat{};
}

} // namespace qv
