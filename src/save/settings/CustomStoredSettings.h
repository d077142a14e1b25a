/*
 * Gives callers one ready object per value type, each working on the settings store under the key
 * passed in.
 */
#pragma once
// One shared instance of each stored-setting kind:
//   CustomStoredSettings::Double.WriteValue("best_score", 1.5);
//   double best = CustomStoredSettings::Double.ReadValue("best_score", 0);

#include "save/settings/BoolStoredSettingValue.h"
#include "save/settings/DoubleStoredSettingValue.h"
#include "save/settings/FloatStoredSettingValue.h"
#include "save/settings/IntStoredSettingValue.h"
#include "save/settings/StringStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

// Keys carry no type: Int and Bool both write an integer under the bare key, so one name used
// through both overwrites the other's value.
class CustomStoredSettings {
public:
    static const BoolStoredSettingValue Bool;
    static const DoubleStoredSettingValue Double;
    static const FloatStoredSettingValue Float;
    static const IntStoredSettingValue Int;
    static const StringStoredSettingValue String;
};

} // namespace qv::StoredSettingsExtension
