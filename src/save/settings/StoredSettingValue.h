#pragma once
// Typed values over the key-value settings store. Each kind writes and reads one value type;
// a key that is not stored reads as the default the caller gives.

#include <string>

namespace qv::StoredSettingsExtension {

template <typename T> class StoredSettingValue {
public:
    virtual ~StoredSettingValue() = default;
    virtual void WriteValue(const std::string& key, T value) const = 0;
    virtual T ReadValue(const std::string& key, T defaultValue) const = 0;
};

} // namespace qv::StoredSettingsExtension
