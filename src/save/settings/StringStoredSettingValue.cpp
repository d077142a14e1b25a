/*
 * Hands texts to the settings store by key, leaving the absent-key case to the inherited
 * ReadValue, which then skips Read.
 */
#include "save/settings/StringStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

void StringStoredSettingValue::WriteValue(const std::string& key, std::string value) const {
    engine::SettingsStore::SetString(key, value);
}

std::string StringStoredSettingValue::Read(const std::string& key) const {
    return engine::SettingsStore::GetString(key);
}

} // namespace qv::StoredSettingsExtension
