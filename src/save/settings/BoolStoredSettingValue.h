#pragma once
// A flag, stored as the integer 1 or 0; any stored integer above 0 reads as true.

#include <string>

#include "save/settings/SimpleStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

class BoolStoredSettingValue : public SimpleStoredSettingValue<bool> {
public:
    void WriteValue(const std::string& key, bool value) const override;

protected:
    bool Read(const std::string& key) const override;
};

} // namespace qv::StoredSettingsExtension
