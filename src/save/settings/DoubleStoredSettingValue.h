#pragma once
// A double kept exactly: the settings store holds only 32-bit integers, floats and texts, so
// the 64 bits are split into two integers, the low half under key + "-0" and the high half
// under key + "-1". Present when key + "-0" is stored; a missing half reads as 0.

#include <string>

#include "save/settings/StoredSettingValue.h"

namespace qv::StoredSettingsExtension {

class DoubleStoredSettingValue : public StoredSettingValue<double> {
public:
    static std::string LowKey(const std::string& key) { return key + "-0"; }
    static std::string HighKey(const std::string& key) { return key + "-1"; }

    void WriteValue(const std::string& key, double value) const override;
    double ReadValue(const std::string& key, double defaultValue) const override;
};

} // namespace qv::StoredSettingsExtension
