#pragma once
// Bone maps by name and bone replacement between skinned renderers: how a skin's renderer is
// put onto a character's skeleton.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/objects/Object.h"

namespace engine {
class Renderer;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace qv {

class SkinnedMeshRendererUtils {
public:
    using BoneMap = std::unordered_map<std::string, engine::Ref<engine::Transform>>;

    // Every transform under the root, the root included, by name, except the ignored ones; of
    // transforms named alike the first met in hierarchy order wins.
    static BoneMap GetBones(engine::Transform* skeletonRoot,
                            const std::vector<engine::Ref<engine::Transform>>* ignoredBones = nullptr);
    // The target's bones become, in the order of the origin's bones, the map's transforms of the
    // same names; then its bounds become the origin's. A name missing from the map keeps its
    // slot (empty, with an error) so every later bone stays aligned with the mesh.
    static void ReplaceBones(engine::SkinnedMeshRenderer* target, const engine::SkinnedMeshRenderer* origin,
                             const BoneMap& map);
    static void ReplaceBounds(engine::SkinnedMeshRenderer* target, const engine::SkinnedMeshRenderer* origin);
    // The root and every transform under it, in hierarchy order (depth first).
    static std::vector<engine::Transform*> Hierarchy(engine::Transform* root);
    // The largest of the three sizes of the renderer's world bounds.
    static float GetMaxSize(const engine::Renderer* renderer);
};

} // namespace qv
