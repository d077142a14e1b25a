#include "core/content/PathUtils.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/basics/Log.h"

namespace qv {

std::string PathUtils::RemovePathExtension(const std::string& path) {
    if (path.size() < 2) return {};
    // Search backwards from the second-to-last character; a dot at position 0 is not one.
    for (std::size_t i = path.size() - 1; i-- > 1;)
        if (path[i] == CHAR_DOT) return path.substr(0, i);
    return {};
}

void PathUtils::DeleteDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dir, ec)) {
        // Make everything writable first, as read-only files would refuse to go.
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
        if (ec) engine::Log::Error("PathUtils: cannot delete " + dir + ": " + ec.message());
    }
    fs::remove(dir + ".meta", ec);
}

void PathUtils::CheckDirectory(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) std::filesystem::create_directories(dir, ec);
    if (ec) engine::Log::Error("PathUtils: cannot create " + dir + ": " + ec.message());
}

} // namespace qv
