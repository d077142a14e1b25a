/*
 * Keeps the raw sum beside its clamped form, so a preview can swap one contribution in the raw sum
 * and clamp afresh. Listeners are told only after both are stored.
 */
#include "economy/characteristics/CurrentPlayerCharacteristicsInfo.h"

#include <algorithm>

namespace qv {

CurrentPlayerCharacteristicsInfo::CurrentPlayerCharacteristicsInfo(std::shared_ptr<PlayerCharacteristicsConfigEntity> config)
    : _config(std::move(config)) {}

void CurrentPlayerCharacteristicsInfo::SetValueForKey(const std::string& key, float value) {
    _valuesList.SetValue(key, value);
    SetValue(_valuesList.Sum());
}

float CurrentPlayerCharacteristicsInfo::Clamp(float value) const {
    // A maximum below 0 is a broken entity; 0 is the only value both bounds allow.
    return std::clamp(value, 0.f, std::max(0.f, MaxValue()));
}

void CurrentPlayerCharacteristicsInfo::SetValue(float value) {
    _fullValue = value;
    _clampedValue = Clamp(value);
    OnValueAdded.Invoke(this);
}

// With a maximum of 100, a sum of 90 and a key holding 10, a candidate of 40 gives 90 - 10 + 40 =
// 120, clamped to 100.
float CurrentPlayerCharacteristicsInfo::ClampedWith(const std::string& key, float value) const {
    return Clamp(_fullValue - GetValueForKey(key) + value);
}

} // namespace qv
