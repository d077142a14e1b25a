#pragma once
// A stored value kept under its key alone: present when the settings store holds that key.

#include <string>

#include "platform/storage/SettingsStore.h"
#include "save/settings/StoredSettingValue.h"

namespace qv::StoredSettingsExtension {

template <typename T> class SimpleStoredSettingValue : public StoredSettingValue<T> {
public:
    T ReadValue(const std::string& key, T defaultValue) const override {
        return engine::SettingsStore::HasKey(key) ? Read(key) : defaultValue;
    }

protected:
    virtual T Read(const std::string& key) const = 0;
};

} // namespace qv::StoredSettingsExtension
