#pragma once
// The GUID map of the content pack (StreamingAssets/guids): per line a 32-character GUID
// followed directly by the asset's project path ("Resources/Prefabs/Foo.prefab").

#include <string>
#include <unordered_map>

namespace engine {

class GuidMap {
public:
    static constexpr std::size_t GuidLength = 32;

    // Reads the file; false (map left empty) when it cannot be read.
    bool Load(const std::string& file);
    void Parse(const std::string& text);
    void Clear() { _paths.clear(); }
    // The project path of a GUID, empty when unknown.
    std::string PathOf(const std::string& guid) const;
    // The GUID of a project path, empty when unknown.
    std::string GuidOf(const std::string& path) const;
    // "Resources/Prefabs/Foo.prefab" -> "Prefabs/Foo"; empty when the path has no "Resources/".
    static std::string ResourcePathOf(const std::string& projectPath);
    std::size_t Size() const { return _paths.size(); }
    const std::unordered_map<std::string, std::string>& Entries() const { return _paths; }

private:
    std::unordered_map<std::string, std::string> _paths;
};

} // namespace engine
