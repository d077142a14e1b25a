#pragma once
// A 32-bit integer under its key.

#include <string>

#include "save/settings/SimpleStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

class IntStoredSettingValue : public SimpleStoredSettingValue<int> {
public:
    void WriteValue(const std::string& key, int value) const override;

protected:
    int Read(const std::string& key) const override;
};

} // namespace qv::StoredSettingsExtension
