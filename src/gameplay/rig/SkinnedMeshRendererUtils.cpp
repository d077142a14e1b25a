/*
 * Flattens transform hierarchies, indexes them by name and uses that index to give one skinned
 * renderer the bone layout of another. GetBones builds the map that ReplaceBones consumes, and
 * Hierarchy underlies it. Nothing is kept between calls.
 */
#include "gameplay/rig/SkinnedMeshRendererUtils.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"

namespace qv {

namespace {
void Walk(engine::Transform* node, std::vector<engine::Transform*>& out) {
    // The parent is added before its children, so a root A with children B and C, where B has
    // child D, gives A, B, D, C.
    out.push_back(node);
    for (int i = 0; i < node->childCount(); ++i) Walk(node->GetChild(i), out);
}
} // namespace

std::vector<engine::Transform*> SkinnedMeshRendererUtils::Hierarchy(engine::Transform* root) {
    std::vector<engine::Transform*> all;
    if (root) Walk(root, all);
    return all;
}

SkinnedMeshRendererUtils::BoneMap SkinnedMeshRendererUtils::GetBones(
    engine::Transform* skeletonRoot, const std::vector<engine::Ref<engine::Transform>>* ignoredBones) {
    BoneMap map;
    for (engine::Transform* node : Hierarchy(skeletonRoot)) {
        // Ignoring a bone leaves out that transform alone; its children are still visited and
        // mapped.
        const bool skip = ignoredBones && std::any_of(ignoredBones->begin(), ignoredBones->end(),
                                                      [node](const auto& bone) { return bone.Get() == node; });
        // try_emplace leaves an existing entry untouched, which is what makes the first of several
        // equal names win.
        if (!skip) map.try_emplace(node->gameObject()->GetName(), node);
    }
    return map;
}

void SkinnedMeshRendererUtils::ReplaceBones(engine::SkinnedMeshRenderer* target,
                                            const engine::SkinnedMeshRenderer* origin, const BoneMap& map) {
    if (!target || !origin) return;
    std::vector<engine::Ref<engine::Transform>> bones;
    bones.reserve(origin->bones.size());
    for (const auto& originBone : origin->bones) {
        engine::Transform* bone = originBone.Get();
        // An empty slot in the origin is copied as an empty slot, without an error.
        if (!bone) {
            bones.emplace_back();
            continue;
        }
        const std::string& name = bone->gameObject()->GetName();
        auto found = map.find(name);
        // The second test covers a mapped transform that no longer exists.
        if (found == map.end() || !found->second) {
            engine::Log::Error("ReplaceBones: the skeleton of '" + target->gameObject()->GetName() +
                               "' has no bone named '" + name + "'");
            bones.emplace_back();
            continue;
        }
        bones.push_back(found->second);
    }
    // Assigned only once the new list is complete, so the origin's list is never changed while it
    // is being read, even if both are the same renderer.
    target->bones = std::move(bones);
    ReplaceBounds(target, origin);
}

void SkinnedMeshRendererUtils::ReplaceBounds(engine::SkinnedMeshRenderer* target,
                                             const engine::SkinnedMeshRenderer* origin) {
    if (target && origin) target->SetLocalBounds(origin->localBounds());
}

float SkinnedMeshRendererUtils::GetMaxSize(const engine::Renderer* renderer) {
    if (!renderer) return 0.f;
    const engine::Vector3 size = renderer->bounds().size();
    // Sizes 1, 3 and 2 give 3, which callers halve to 1.5 for a radius.
    return std::max({size.x, size.y, size.z});
}

} // namespace qv
