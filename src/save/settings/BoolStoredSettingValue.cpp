/*
 * Keeps a flag as an integer in the settings store; the inherited ReadValue calls Read only for a
 * stored key.
 */
#include "save/settings/BoolStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

void BoolStoredSettingValue::WriteValue(const std::string& key, bool value) const {
    engine::SettingsStore::SetInt(key, value ? 1 : 0);
}

bool BoolStoredSettingValue::Read(const std::string& key) const {
    return engine::SettingsStore::GetInt(key) > 0;
}

} // namespace qv::StoredSettingsExtension
