/*
 * Stores a double bit for bit as two 32-bit integers and joins them again on reading.
 */
#include "save/settings/DoubleStoredSettingValue.h"

#include <bit>
#include <cstdint>

#include "platform/storage/SettingsStore.h"

namespace qv::StoredSettingsExtension {

void DoubleStoredSettingValue::WriteValue(const std::string& key, double value) const {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The cast to 32 bits drops the upper half: 1.5 is 0x3FF8000000000000, giving low 0 and high
    // 0x3FF80000.
    engine::SettingsStore::SetInt(LowKey(key), static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    engine::SettingsStore::SetInt(HighKey(key),
                                  static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

double DoubleStoredSettingValue::ReadValue(const std::string& key, double defaultValue) const {
    if (!engine::SettingsStore::HasKey(LowKey(key))) return defaultValue;
    // Made unsigned before widening; a negative low half would otherwise sign-extend and overwrite
    // the high half in the OR.
    const auto low = static_cast<std::uint32_t>(engine::SettingsStore::GetInt(LowKey(key)));
    const auto high = static_cast<std::uint32_t>(engine::SettingsStore::GetInt(HighKey(key)));
    return std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32 | low);
}

} // namespace qv::StoredSettingsExtension
