/*
 * Keeps typed settings in one process-wide map behind a mutex, mirrored to a JSON file. The public
 * calls that touch values take the lock and then run LoadLocked, which reads the file on first use
 * or when the data folder has changed. Setters and deletes alter only the map and raise a dirty
 * flag; Save writes the whole map and lowers the flag once the write succeeds. Each value is
 * stored under a type tag, such as {"int": 5}, so that an int and a float stay distinct from one
 * run to the next.
 */
#include "platform/storage/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <variant>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/storage/AtomicFile.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    std::map<std::string, Value> values;
    std::string loadedFrom; // the file read last; a change of data folder reads the new one
    bool loaded = false;
    bool dirty = false;
};

// Built on first use, so a call made during static initialisation still finds a constructed store.
Store& State() {
    static Store store;
    return store;
}

// Call with s.mutex held: the mutex is not recursive, so locking again here would deadlock. A
// changed path replaces the whole map, and changes not yet saved for the old path are discarded.
// The loaded flag is set before reading, so a missing or unreadable file is not tried again on
// every call.
void LoadLocked(Store& s) {
    const std::string path = SettingsStore::FilePath();
    if (s.loaded && s.loadedFrom == path) return;
    s.values.clear();
    s.loaded = true;
    s.dirty = false;
    s.loadedFrom = path;
    std::string text;
    if (!AtomicFile::Read(path, text)) return; // no file yet: empty store
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        // Keep the unreadable file for inspection rather than overwriting it on the next save.
        Log::Error("SettingsStore: " + path + " is not valid JSON; starting empty (kept as " + path + ".corrupt)");
        std::error_code ec;
        std::filesystem::rename(path, path + ".corrupt", ec);
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const nlohmann::json& v = *it;
        if (v.is_object() && v.size() == 1) {
            if (auto i = v.find("int"); i != v.end() && i->is_number_integer()) {
                const long long n = i->get<long long>();
                // An integer such as 3000000000 does not fit; as the entry's only member is "int",
                // the tests below fail too and it is dropped with the warning.
                if (n >= INT32_MIN && n <= INT32_MAX) {
                    s.values[it.key()] = static_cast<int>(n);
                    continue;
                }
            }
            // Whole numbers count as well: {"float": 2} loads as 2.0f.
            if (auto f = v.find("float"); f != v.end() && f->is_number()) {
                s.values[it.key()] = f->get<float>();
                continue;
            }
            if (auto t = v.find("string"); t != v.end() && t->is_string()) {
                s.values[it.key()] = t->get<std::string>();
                continue;
            }
        }
        // The dropped entry stays in the file until a later Save has changes to write, since Save
        // writes only what the map holds.
        Log::Warning("SettingsStore: entry '" + it.key() + "' of " + path + " is not understood and is dropped");
    }
}

template <typename T> T Get(const std::string& key, T defaultValue) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // No conversion between types: after SetInt(key, 3), GetFloat(key, 1.f) gives 1. The value is
    // copied while the lock is held.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Set(const std::string& key, Value value) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    // Replaces the type along with the value, so the last setter decides which getter finds the
    // key.
    s.values[key] = std::move(value);
    s.dirty = true;
}

} // namespace

std::string SettingsStore::FilePath() { return Application::persistentDataPath() + "/" + FileName; }

bool SettingsStore::HasKey(const std::string& key) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    return s.values.count(key) > 0;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float SettingsStore::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void SettingsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void SettingsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SettingsStore::DeleteKey(const std::string& key) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (s.values.erase(key) > 0) s.dirty = true;
}

void SettingsStore::DeleteAll() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    // Tested before clearing, so emptying an empty store causes no write.
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

bool SettingsStore::Save() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (!s.dirty) return true;
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, value] : s.values) {
        if (auto* i = std::get_if<int>(&value))
            json[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            json[key] = {{"float", *f}};
        else
            json[key] = {{"string", std::get<std::string>(value)}};
    }
    std::string error;
    // LoadLocked has just matched loadedFrom to the current path. On failure the dirty flag stays
    // up, so the next Save tries again.
    if (!AtomicFile::Write(s.loadedFrom, json.dump(1), &error)) {
        Log::Error("SettingsStore: cannot save: " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

void SettingsStore::Reload() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    // Makes LoadLocked read again even though the path is unchanged.
    s.loaded = false;
    LoadLocked(s);
}

} // namespace engine
