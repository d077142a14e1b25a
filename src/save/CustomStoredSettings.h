/*
 * Groups the stored-setting objects under one class by value type, so callers need no instance of
 * their own; the members are only declared here, and each needs exactly one definition in a source
 * file.
 */
#pragma once
// One shared instance of each stored-setting kind:
//   CustomStoredSettings::Double.WriteValue("best_score", 1.5);
//   double best = CustomStoredSettings::Double.ReadValue("best_score", 0);

#include "save/BoolStoredSettingValue.h"
#include "save/DoubleStoredSettingValue.h"
#include "save/FloatStoredSettingValue.h"
#include "save/IntStoredSettingValue.h"
#include "save/StringStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

class CustomStoredSettings {
public:
    static const BoolStoredSettingValue Bool;
    static const DoubleStoredSettingValue Double;
    static const FloatStoredSettingValue Float;
    static const IntStoredSettingValue Int;
    static const StringStoredSettingValue String;
};

} // namespace qv::StoredSettingsExtension
