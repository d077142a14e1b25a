/*
 * Defines the shared instances; they have no fields of their own, so their users share nothing but
 * the settings store.
 */
#include "save/settings/CustomStoredSettings.h"

namespace qv::StoredSettingsExtension {

const BoolStoredSettingValue CustomStoredSettings::Bool{};
const DoubleStoredSettingValue CustomStoredSettings::Double{};
const FloatStoredSettingValue CustomStoredSettings::Float{};
const IntStoredSettingValue CustomStoredSettings::Int{};
const StringStoredSettingValue CustomStoredSettings::String{};

} // namespace qv::StoredSettingsExtension
