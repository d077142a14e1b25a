#pragma once
// What the data folder holds, file by file: a digest of each file's bytes by its path relative
// to the folder. Two such maps tell which saved files a step changed, whoever wrote them and
// whenever they were written.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qv::autoplay {

// Every regular file under `folder` (relative path with '/' → FNV-1a digest of its bytes),
// leaving out what lies under `skip` (the cache folder when it sits inside). An unreadable
// folder gives an empty map.
std::map<std::string, std::uint64_t> HashDataFolder(const std::string& folder, const std::string& skip = {});

// The files added, removed or changed from `before` to `after`, sorted.
std::vector<std::string> ChangedFiles(const std::map<std::string, std::uint64_t>& before,
                                      const std::map<std::string, std::uint64_t>& after);

} // namespace qv::autoplay
