#pragma once
// What a character looks like in a skin: per body part a mesh and materials (optionally the
// bones of a source renderer), or object templates spawned at the body's skin points.

#include <memory>
#include <vector>

#include "platform/engine/objects/Object.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class SkinnedMeshRenderer;
} // namespace engine

namespace qv {

enum class SkinType {
    None = 0, FullBody = 1, Hat = 2, Eyes = 3, Mouth = 4, Torso = 5, Arms = 6, Legs = 7, Gloves = 8, Cape = 9,
    Face = 10, Kit = 11, GloveRight = 12, GloveLeft = 13, UpArmR = 14, LowArmR = 15, HandR = 16, UpArmL = 17,
    LowArmL = 18, HandL = 19, Head = 20, Chest = 21, Pelvis = 22, UpLegR = 23, LowLegR = 24, FootR = 25,
    UpLegL = 26, LowLegL = 27, FootL = 28, Cloak = 29, BodyKit = 30, RootKit = 31
};

class SkinInfo {
public:
    virtual ~SkinInfo() = default;
};

struct RendererSkinElement {
    SkinType Type = SkinType::None;
    std::shared_ptr<engine::Mesh> Mesh;
    std::vector<std::shared_ptr<engine::Material>> Materials;
    engine::Ref<engine::SkinnedMeshRenderer> SkinnedMeshRenderer;
    bool ShouldDisableRenderer = false;
};

class RendererSkinInfo : public SkinInfo {
public:
    std::vector<RendererSkinElement> SkinElements;
};

struct ObjectSkinElement {
    SkinType Type = SkinType::None;
    engine::Ref<engine::GameObject> SkinTemplate;
};

class ObjectSkinInfo : public SkinInfo {
public:
    std::vector<ObjectSkinElement> SkinElements;
};

} // namespace qv
