#pragma once
// The content pack's build description (content/build.json): the scene list by build
// index, layers and which pairs of them ignore each other, tags, sorting layers, time and
// quality settings, and the application's name and version.

#include <string>
#include <vector>

namespace engine {

struct BuildTimeSettings {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    float timeScale = 1.f;
};

struct BuildQualitySettings {
    int targetFrameRate = 60;
    int vSyncCount = 0;
    // Samples per pixel of the frame (0: none); see QualitySettings::SetAntiAliasing.
    int antiAliasing = 0;
};

struct BuildSettings {
    std::string productName = "Quorvalen";
    std::string version = "0.0.0";
    // Scene files relative to the content folder, by build index.
    std::vector<std::string> scenes;
    // Layer names by layer number (at most 32; empty names are unused layers).
    std::vector<std::string> layers;
    // Pairs of layer names whose objects do not collide.
    std::vector<std::vector<std::string>> ignoredCollisions;
    std::vector<std::string> tags;
    std::vector<std::string> sortingLayers;
    BuildTimeSettings time;
    BuildQualitySettings quality;

    // Layer number by name, -1 when unknown.
    int LayerByName(const std::string& name) const;
    // Whether objects on the two layers collide (the matrix is symmetric).
    bool LayersCollide(int a, int b) const;
    // Scene name (file name without ".scene.json") of a build index; empty when out of range.
    std::string SceneName(int buildIndex) const;
    int BuildIndexOf(const std::string& nameOrPath) const;
};

} // namespace engine
