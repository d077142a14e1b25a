#pragma once
// Reads the key-value save file that earlier versions of the game wrote, once, on the
// migration launch: typed reads by key with a default (bool, 32-bit integer, float,
// double, date-time, string, lists and maps), from a named file in the persistent data
// folder or from the default file.
//
// The file is one JSON object from key to value. Date-times are written either as ISO-8601
// text ("2024-03-01T10:20:30.5", optionally with "Z" or an offset) or as {"ticks": N},
// N being 100-nanosecond ticks since 0001-01-01.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/Codec.h"

namespace engine {

// A date-time as the legacy file holds it.
struct LegacyDateTime {
    enum class Kind { Unspecified, Utc };
    std::int64_t ticks = 0; // 100 ns since 0001-01-01 00:00:00
    Kind kind = Kind::Unspecified;
    bool operator==(const LegacyDateTime&) const = default;

    // "2024-03-01T10:20:30.1234567" with an optional "Z" or "+hh:mm" (then kept as UTC).
    static bool Parse(const std::string& text, LegacyDateTime& out);
    std::string ToIso() const;
};

class LegacyStore {
public:
    static constexpr const char* DefaultFile = "legacy_save.json";

    // `file` is a name inside the data folder; empty means the default file.
    static bool FileExists(const std::string& file = {});
    static bool KeyExists(const std::string& key, const std::string& file = {});
    static bool LoadBool(const std::string& key, bool defaultValue, const std::string& file = {});
    static std::int32_t LoadInt(const std::string& key, std::int32_t defaultValue, const std::string& file = {});
    static float LoadFloat(const std::string& key, float defaultValue, const std::string& file = {});
    static double LoadDouble(const std::string& key, double defaultValue, const std::string& file = {});
    static std::string LoadString(const std::string& key, const std::string& defaultValue, const std::string& file = {});
    static LegacyDateTime LoadDateTime(const std::string& key, LegacyDateTime defaultValue, const std::string& file = {});
    // Lists and maps of any value kind the reflection codecs know.
    template <typename T>
    static std::vector<T> LoadList(const std::string& key, std::vector<T> defaultValue, const std::string& file = {}) {
        return Load(key, std::move(defaultValue), file);
    }
    template <typename T>
    static std::map<std::string, T> LoadMap(const std::string& key, std::map<std::string, T> defaultValue,
                                            const std::string& file = {}) {
        return Load(key, std::move(defaultValue), file);
    }
    // Forgets files read before (they are read once and kept).
    static void ClearCache();

    // The raw value of a key, or null when the file or key is missing.
    static const nlohmann::json* Find(const std::string& key, const std::string& file, std::string& described);

    // Any value kind the reflection codecs know; the default when missing or of another kind.
    template <typename T> static T Load(const std::string& key, T defaultValue, const std::string& file) {
        std::string described;
        const nlohmann::json* value = Find(key, file, described);
        if (!value) return defaultValue;
        ReadContext context(described);
        auto step = context.Key(key);
        T result = defaultValue;
        ReadValue(*value, result, context);
        return context.ErrorCount() == 0 ? result : defaultValue;
    }
};

template <> struct CustomCodec<LegacyDateTime> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, LegacyDateTime& out, ReadContext& context);
    static nlohmann::json Write(const LegacyDateTime& value, WriteContext& context);
};

} // namespace engine
