#pragma once
// A rigging tool: re-binds a skinned renderer to a skeleton by bone names, copies bounds from
// another renderer, or refills the bone slots from a skeleton.

#include <optional>
#include <vector>

#include "gameplay/rig/SkinnedMeshRendererUtils.h"
#include "platform/engine/objects/Component.h"

namespace engine {
class TypeRegistration;
}

namespace qv {

class SkinnedMeshRendererFixer : public engine::Behaviour {
public:
    void Awake() override;

    void Fix();
    void FixBounds();
    void ReplaceRootBone();
    // Built once, on first use.
    const SkinnedMeshRendererUtils::BoneMap& AllBones();
    // Choosing an origin copies its shared mesh onto the target.
    void SetOriginRenderer(engine::SkinnedMeshRenderer* origin);

    engine::Ref<engine::Transform> _skeletonRoot;
    engine::Ref<engine::SkinnedMeshRenderer> _targetRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> _originRenderer;
    std::vector<engine::Ref<engine::Transform>> _ignoredBones;

private:
    static const engine::TypeRegistration reflection;
    std::optional<SkinnedMeshRendererUtils::BoneMap> _allBones;
};

} // namespace qv
