/*
 * Passes floats straight to the settings store; the inherited ReadValue checks that the key exists
 * before calling Read.
 */
#include "save/settings/FloatStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

void FloatStoredSettingValue::WriteValue(const std::string& key, float value) const {
    engine::SettingsStore::SetFloat(key, value);
}

float FloatStoredSettingValue::Read(const std::string& key) const {
    return engine::SettingsStore::GetFloat(key);
}

} // namespace qv::StoredSettingsExtension
