/*
 * Passes ints through unchanged; Read needs no default, since the inherited ReadValue handles an
 * absent key.
 */
#include "save/settings/IntStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

void IntStoredSettingValue::WriteValue(const std::string& key, int value) const {
    engine::SettingsStore::SetInt(key, value);
}

int IntStoredSettingValue::Read(const std::string& key) const {
    return engine::SettingsStore::GetInt(key);
}

} // namespace qv::StoredSettingsExtension
