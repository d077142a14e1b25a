/*
 * Parses the text of the GUID map into a hash table and answers lookups in both directions. GUID
 * to path is a hash lookup, while path to GUID scans the entries. Bad lines are logged and
 * skipped, so one of them does not lose the rest.
 */
#include "platform/assets/GuidMap.h"

#include <fstream>
#include <sstream>

#include "platform/engine/basics/Log.h"

namespace engine {

bool GuidMap::Load(const std::string& file) {
    // Cleared before the file is opened, so a failed load does not keep old entries.
    _paths.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    Parse(text.str());
    return true;
}

// Adds to what is already there; Load does the clearing.
void GuidMap::Parse(const std::string& text) {
    std::size_t start = 0;
    int lineNumber = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        ++lineNumber;
        // Accepts files with CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) {
            if (line.size() < GuidLength) {
                Log::Error("GuidMap: line " + std::to_string(lineNumber) + " is shorter than a GUID and is skipped");
            } else {
                const std::string guid = line.substr(0, GuidLength);
                // The first line of a GUID wins, as a map built once would keep it.
                if (!_paths.emplace(guid, line.substr(GuidLength)).second)
                    Log::Error("GuidMap: GUID " + guid + " appears twice; line " + std::to_string(lineNumber) +
                               " is ignored");
            }
        }
        // The last line may lack a newline; without this break, start would move past the end.
        if (end == text.size()) break;
        start = end + 1;
    }
}

std::string GuidMap::PathOf(const std::string& guid) const {
    auto it = _paths.find(guid);
    return it == _paths.end() ? std::string() : it->second;
}

std::string GuidMap::GuidOf(const std::string& path) const {
    for (auto& [guid, p] : _paths)
        if (p == path) return guid;
    return {};
}

std::string GuidMap::ResourcePathOf(const std::string& projectPath) {
    const std::string folder = "Resources/";
    const auto at = projectPath.find(folder);
    if (at == std::string::npos) return {};
    std::string rest = projectPath.substr(at + folder.size());
    const auto slash = rest.rfind('/');
    const auto dot = rest.rfind('.');
    // The dot must belong to the file name and not begin it: "v1.2/Foo" and "Data/.cfg" stay
    // whole, "Data/A.b.asset" becomes "Data/A.b".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) rest.resize(dot);
    return rest;
}

} // namespace engine
