#pragma once
// The key-value settings store: small typed values (int, float, string) by key, kept in
// "settings.json" in the persistent data folder. Changes live in memory until Save(),
// which writes the file atomically. A key holds one type; reading it as another type gives
// the default. Main thread and others alike may call it (it locks).

#include <string>

namespace engine {

class SettingsStore {
public:
    static constexpr const char* FileName = "settings.json";

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when something changed; false (and an error) when it cannot.
    static bool Save();
    // Drops what is in memory and reads the file again (a restart, for tests and tools).
    static void Reload();
    static std::string FilePath();
};

} // namespace engine
