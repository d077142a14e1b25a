/*
 * Declares the text kind, whose write and raw read plug into the base template, with strings
 * passed by value as its T.
 */
#pragma once
// A text under its key.

#include <string>

#include "save/settings/SimpleStoredSettingValue.h"

namespace qv::StoredSettingsExtension {

class StringStoredSettingValue : public SimpleStoredSettingValue<std::string> {
public:
    void WriteValue(const std::string& key, std::string value) const override;

protected:
    std::string Read(const std::string& key) const override;
};

} // namespace qv::StoredSettingsExtension
