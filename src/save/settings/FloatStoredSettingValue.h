/*
 * Declares the float kind, which supplies the write and the raw read while its base chooses
 * between stored value and default.
 */
#pragma once
// A float under its key.

#include <string>

#include "save/settings/SimpleStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

class FloatStoredSettingValue : public SimpleStoredSettingValue<float> {
public:
    void WriteValue(const std::string& key, float value) const override;

protected:
    float Read(const std::string& key) const override;
};

} // namespace qv::StoredSettingsExtension
