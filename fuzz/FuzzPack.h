#pragma once
// What the content fuzz targets run in: one headless engine for the whole run and a copy of
// the game's content pack in a temporary folder. Each input is written into the copy as one
// file and read back through the same loaders the game uses, so a finding here is a file a
// designer (or a broken download) could hand the game.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qvfuzz {

// Drops every log message from here on: thousands of refused inputs each log a line (gigabytes
// over a long run), and only a crash is of interest. Targets without a pack call it themselves.
void SilenceLog();

// Copies the game's content pack into a fresh temporary folder (in memory where the machine has
// one) named after the prefix and this process, with sceneFile ("{}" for now) listed last in its
// build list, so the pack's own scenes keep their build indices.
std::filesystem::path CopyContentPack(const std::string& prefix, const std::string& sceneFile);
// Replaces a file (and makes its folder) with the bytes.
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

class FuzzPack {
public:
    // The first call copies the pack, opens it and starts the engine; logging is silenced.
    static FuzzPack& Get();

    // Replaces a file of the copied pack (a path relative to its root) with the bytes.
    void Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const;
    const std::filesystem::path& Root() const { return _root; }
    // Reopens the copied pack after a target changed its build description.
    bool Reopen() const;

    // The scene file listed last in the copy's build list, and its name for the scene loader.
    static constexpr const char* SceneFile = "Scenes/Fuzzed.scene.json";
    static constexpr const char* SceneName = "Fuzzed";

private:
    FuzzPack();
    std::filesystem::path _root;
};

} // namespace qvfuzz
