#pragma once
// The GUID map: the "guids" file among the streaming assets holds, per line, a 32-character
// GUID followed directly by the asset's project path. Read once per process.

#include <string>
#include <unordered_map>

namespace qv {

class GuidUtils {
public:
    static constexpr int GuidLength = 32;

    // Reads the file into the map once; a failed read is not retried.
    static void Parse();
    static std::string GuidToAssetPath(const std::string& guid);
    static std::string GuidsPath();
    // A new random GUID in the 36-character form with hyphens.
    static std::string GenerateGuid();
    static const std::unordered_map<std::string, std::string>& GuidMap();
    static bool IsParsed();
    // Forgets the map (a new engine, or tests pointing the streaming assets elsewhere).
    static void Reset();
};

} // namespace qv
