/*
 * Registers the build description's fields for reading by key and answers lookups between names
 * and numbers for layers and scenes. Every lookup is a linear scan over the lists as they are now,
 * so nothing needs rebuilding when they change.
 */
#include "platform/assets/BuildSettings.h"

#include <filesystem>

#include "platform/reflect/TypeBuilder.h"

namespace engine {

QV_REFLECT_RECORD(BuildTimeSettings)
    .Field("fixedDeltaTime", &BuildTimeSettings::fixedDeltaTime)
    .Field("maximumDeltaTime", &BuildTimeSettings::maximumDeltaTime)
    .Field("timeScale", &BuildTimeSettings::timeScale);
QV_REFLECT_RECORD(BuildQualitySettings)
    .Field("targetFrameRate", &BuildQualitySettings::targetFrameRate)
    .Field("vSyncCount", &BuildQualitySettings::vSyncCount)
    .Field("antiAliasing", &BuildQualitySettings::antiAliasing);
QV_REFLECT_RECORD(BuildSettings)
    .Field("productName", &BuildSettings::productName)
    .Field("version", &BuildSettings::version)
    .Field("scenes", &BuildSettings::scenes)
    .Field("layers", &BuildSettings::layers)
    .Field("ignoredCollisions", &BuildSettings::ignoredCollisions)
    .Field("tags", &BuildSettings::tags)
    .Field("sortingLayers", &BuildSettings::sortingLayers)
    .Field("time", &BuildSettings::time)
    .Field("quality", &BuildSettings::quality);

// With duplicate names the lowest number wins; an empty name finds nothing, although unused layers
// are stored as empty names.
int BuildSettings::LayerByName(const std::string& name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!name.empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

bool BuildSettings::LayersCollide(int a, int b) const {
    for (const auto& pair : ignoredCollisions) {
        // An entry that is not exactly two names is passed over.
        if (pair.size() != 2) continue;
        const int x = LayerByName(pair[0]), y = LayerByName(pair[1]);
        // Either order matches, so one entry covers both directions.
        if ((x == a && y == b) || (x == b && y == a)) return false;
    }
    return true;
}

std::string BuildSettings::SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) return {};
    std::string file = std::filesystem::path(scenes[buildIndex]).filename().string();
    const std::string suffix = ".scene.json";
    // "Scenes/Game.scene.json" gives "Game"; a file called just ".scene.json" keeps its name,
    // since nothing would remain.
    if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
        file.resize(file.size() - suffix.size());
    return file;
}

// Accepts the listed path or the bare scene name; when scenes in different folders share a name,
// the lowest index is returned.
int BuildSettings::BuildIndexOf(const std::string& nameOrPath) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == nameOrPath || SceneName(static_cast<int>(i)) == nameOrPath) return static_cast<int>(i);
    return -1;
}

} // namespace engine
