#pragma once
// A model file (glTF 2.0, `.gltf` or `.glb`) read as a template: its node hierarchy as scene
// objects with mesh filters and renderers, its materials and its node animations as clips.
// Content loads it like any template ("Models/Hero" gives the root object to instantiate) and
// names its clips in animator controllers as "Models/Hero#Run".

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Prefab.h"

namespace engine {

class AnimationClip;

class Model : public Prefab {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    // The clip of that name, or nullptr.
    std::shared_ptr<AnimationClip> Clip(const std::string& name) const;

    // Reads the file at `path`; nullptr with `error` set when it cannot be read. Positions,
    // rotations and winding are turned from the file's right-handed space into ours.
    static std::shared_ptr<Model> Import(const std::string& path, std::string& error);
};

// The clip `model#clip` names, loaded through the resources; nullptr (logged) when there is none.
std::shared_ptr<AnimationClip> LoadModelClip(const std::string& reference);

} // namespace engine
