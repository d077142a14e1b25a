/*
 * Takes snapshots of a folder tree and tells two of them apart. HashDataFolder walks the tree,
 * uses Inside to leave out the skipped branch and stores a Digest per file; ChangedFiles then
 * works on two such maps alone, without touching the disk.
 */
#include "app/autoplay/DataFolderHash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace qv::autoplay {

namespace fs = std::filesystem;

namespace {

std::uint64_t Digest(const fs::path& file) {
    std::uint64_t hash = 1469598103934665603ull;
    std::ifstream in(file, std::ios::binary);
    char buffer[8192];
    // The last, short read ends the loop but its bytes still count through gcount: 10000 bytes
    // arrive as 8192 and then 1808.
    while (in) {
        in.read(buffer, sizeof buffer);
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// Compares whole path components, so "/data/cache2" is not inside "/data/cache", while the folder
// itself counts as inside.
bool Inside(const fs::path& path, const fs::path& folder) {
    if (folder.empty()) return false;
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return true;
}

} // namespace

std::map<std::string, std::uint64_t> HashDataFolder(const std::string& folder, const std::string& skip) {
    std::map<std::string, std::uint64_t> files;
    std::error_code error;
    // Root and skip are both made canonical, or the component comparison could miss the same
    // folder spelled differently.
    const fs::path root = fs::weakly_canonical(folder, error);
    if (error || folder.empty()) return files;
    const fs::path skipped = skip.empty() ? fs::path() : fs::weakly_canonical(skip, error);
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
    // Each increment resets the error, so a failed query on one entry passes it over, while a
    // failed increment ends the walk with the files found so far.
    for (; !error && it != end; it.increment(error)) {
        if (!skipped.empty() && Inside(it->path(), skipped)) {
            // Keeps the walk from descending into the skipped folder at all.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error)) continue;
        files[fs::relative(it->path(), root, error).generic_string()] = Digest(it->path());
    }
    return files;
}

std::vector<std::string> ChangedFiles(const std::map<std::string, std::uint64_t>& before,
                                      const std::map<std::string, std::uint64_t>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, digest] : after) {
        auto found = before.find(name);
        if (found == before.end() || found->second != digest) changed.push_back(name);
    }
    // The first pass found added and changed names; this one adds only those gone from `after`, so
    // no name appears twice.
    for (const auto& [name, digest] : before)
        if (!after.count(name)) changed.push_back(name);
    std::sort(changed.begin(), changed.end());
    return changed;
}

} // namespace qv::autoplay
