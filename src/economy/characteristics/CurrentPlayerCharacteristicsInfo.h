#pragma once
// The live value of one characteristic: the sum of its keyed contributions, that sum clamped
// to 0..the entity's maximum, and a preview offset showing what a candidate change would do.

#include <memory>
#include <string>

#include "core/values/NumberValuesLists.h"
#include "economy/characteristics/PlayerCharacteristicsConfig.h"
#include "platform/engine/runtime/Event.h"

namespace qv {

class CurrentPlayerCharacteristicsInfo {
public:
    explicit CurrentPlayerCharacteristicsInfo(std::shared_ptr<PlayerCharacteristicsConfigEntity> config);

    // Raised after every value change.
    engine::Event<CurrentPlayerCharacteristicsInfo*> OnValueAdded;

    // Replaces the key's contribution, then takes the sum of all as the value.
    void SetValueForKey(const std::string& key, float value);
    void SetValue(float value);
    float GetValueForKey(const std::string& key) const { return _valuesList.GetValue(key); }
    // What the clamped value would become with the key's contribution replaced by `value`.
    float ClampedWith(const std::string& key, float value) const;
    float Clamp(float value) const;

    const std::shared_ptr<PlayerCharacteristicsConfigEntity>& Config() const { return _config; }
    PlayerCharacteristicsType Type() const { return _config->DefaultInfo.Type; }
    float MaxValue() const { return _config->MaxValue; }
    float FullValue() const { return _fullValue; }
    float ClampedValue() const { return _clampedValue; }
    float ValueOffset() const { return _valueOffset; }
    void SetValueOffset(float offset) { _valueOffset = offset; }
    // Not clamped again: the offset was made from clamped values.
    float VisibleValue() const { return _clampedValue + _valueOffset; }

private:
    std::shared_ptr<PlayerCharacteristicsConfigEntity> _config;
    FloatValuesList _valuesList;
    float _fullValue = 0;
    float _clampedValue = 0;
    float _valueOffset = 0;
};

} // namespace qv
