/*
 * Works out per-user data and cache folders, creates them and hands their paths to Application.
 * Configure takes each folder from its argument or, if that is empty, from the environment, and
 * publishes nothing until both exist.
 */
#include "platform/storage/StorageFolders.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/runtime/Application.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Turns the product name into a single path component: "My Game/2" becomes "my_game_2".
std::string FolderName() {
    std::string name = Application::productName().empty() ? "quorvalen" : Application::productName();
    for (char& c : name)
        c = (c == '/' || c == ' ') ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
// An environment variable that is set but empty counts as unset. With neither variable usable, the
// folder goes under the system's temporary directory.
std::string UserFolder(const char* xdgVariable, const char* fallback) {
    if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return (fs::path(xdg) / FolderName()).string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / fallback / FolderName()).string();
    return (fs::temp_directory_path() / FolderName()).string();
}
bool Make(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The directory test also catches a path that exists as something other than a folder.
    if (ec || !fs::is_directory(folder)) {
        error = "cannot create folder '" + folder + "'" + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}
} // namespace

std::string StorageFolders::DefaultDataFolder() { return UserFolder("XDG_DATA_HOME", ".local/share"); }
std::string StorageFolders::DefaultCacheFolder() { return UserFolder("XDG_CACHE_HOME", ".cache"); }

bool StorageFolders::Configure(const std::string& dataFolder, const std::string& cacheFolder,
                               const std::string& streamingAssetsFolder, std::string& error) {
    const std::string data = dataFolder.empty() ? DefaultDataFolder() : dataFolder;
    const std::string cache = cacheFolder.empty() ? DefaultCacheFolder() : cacheFolder;
    // The data folder may already have been created when the cache folder fails.
    if (!Make(data, error) || !Make(cache, error)) return false;
    // Callers append "/" + file name: keep the folders without a trailing separator.
    auto clean = [](const std::string& folder) {
        std::error_code ec;
        // An absolute path keeps its meaning if the working directory changes later.
        fs::path p = fs::absolute(folder, ec).lexically_normal();
        // A trailing slash leaves an empty file name: "/tmp/save/" becomes "/tmp/save", while the
        // root "/" stays as it is.
        if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
        return p.string();
    };
    Application::SetPersistentDataPath(clean(data));
    Application::SetTemporaryCachePath(clean(cache));
    if (!streamingAssetsFolder.empty()) Application::SetStreamingAssetsPath(streamingAssetsFolder);
    return true;
}

} // namespace engine
