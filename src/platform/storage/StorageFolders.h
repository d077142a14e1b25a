#pragma once
// The folders the program keeps its files in: the persistent data folder (saves, settings),
// the temporary cache folder, and the streaming-assets folder (read-only files shipped with
// the content). The executable sets them from the command line; the defaults follow the
// desktop's per-user conventions.

#include <string>

namespace engine {

class StorageFolders {
public:
    // Creates the data and cache folders and publishes all three through Application.
    // Empty arguments take the defaults. False with a reason when a folder cannot be made.
    static bool Configure(const std::string& dataFolder, const std::string& cacheFolder,
                          const std::string& streamingAssetsFolder, std::string& error);
    // $XDG_DATA_HOME/<product> or ~/.local/share/<product>.
    static std::string DefaultDataFolder();
    // $XDG_CACHE_HOME/<product> or ~/.cache/<product>.
    static std::string DefaultCacheFolder();
};

} // namespace engine
