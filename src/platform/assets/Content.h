#pragma once
// The content pack the program runs on: its folder, its build description and GUID map,
// and the one rule for turning a relative content path into a file: paths stay inside the
// content folder ("..", absolute paths and links that lead outside are refused).

#include <filesystem>
#include <string>

#include "platform/assets/BuildSettings.h"
#include "platform/assets/GuidMap.h"

namespace engine {

class Content {
public:
    // Opens a content folder: reads build.json, checks that every listed scene exists and
    // reads the GUID map from the streaming-assets folder (`streamingAssets`, or the pack's
    // own StreamingAssets when empty), which becomes Application::streamingAssetsPath.
    // False with a one-line reason (file and cause) when the pack cannot be used.
    static bool Open(const std::string& folder, std::string& error, const std::string& streamingAssets = {});
    static bool IsOpen();
    static void Close();

    static const std::filesystem::path& Root();
    static const BuildSettings& Build();
    static const GuidMap& Guids();
    static GuidMap& MutableGuids();

    // Resolves a path relative to the content folder (or to `base`, itself inside it).
    // False with a reason when the path is empty, absolute, climbs with "..", or leads
    // outside the content folder through a link.
    static bool Resolve(const std::string& relative, std::filesystem::path& out, std::string& error);
    // The path of a file relative to the content root, for messages ("Scenes/Game.scene.json").
    static std::string Describe(const std::filesystem::path& file);

    // Checks that every JSON file of the pack parses; false with the first that does not.
    static bool CheckJsonFiles(std::string& error);
    // Checks that every GUID-map entry under a Resources folder names an existing file;
    // false with the first missing one.
    static bool CheckGuidTargets(std::string& error);

    // Reads a whole content file; false with a reason.
    static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error);
};

} // namespace engine
