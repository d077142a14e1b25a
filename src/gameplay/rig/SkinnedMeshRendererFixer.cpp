/*
 * Binds a target renderer to the skeleton under _skeletonRoot, using an origin renderer as the
 * model for bone order and bounds. Fix goes through the cached name map and the shared utilities,
 * while ReplaceRootBone searches the hierarchy itself and needs no origin. The operations do
 * nothing when the target is null.
 */
#include "gameplay/rig/SkinnedMeshRendererFixer.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"

namespace qv {

void SkinnedMeshRendererFixer::Awake() {
    // A renderer that is already assigned is kept.
    if (!_targetRenderer) _targetRenderer = gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
}

const SkinnedMeshRendererUtils::BoneMap& SkinnedMeshRendererFixer::AllBones() {
    // The map is kept for the life of the component, so later changes to the root, the ignored
    // bones or bone names do not reach it.
    if (!_allBones) _allBones = SkinnedMeshRendererUtils::GetBones(_skeletonRoot.Get(), &_ignoredBones);
    return *_allBones;
}

void SkinnedMeshRendererFixer::SetOriginRenderer(engine::SkinnedMeshRenderer* origin) {
    _originRenderer = origin;
    // A null origin is stored too, but leaves the target's mesh alone.
    if (origin && _targetRenderer) _targetRenderer->sharedMesh = origin->sharedMesh;
}

void SkinnedMeshRendererFixer::Fix() {
    engine::SkinnedMeshRenderer* target = _targetRenderer.Get();
    if (!target) return;
    SkinnedMeshRendererUtils::ReplaceBones(target, _originRenderer.Get(), AllBones());
    // Runs even without an origin, in which case ReplaceBones has returned early and only the root
    // bone changes.
    if (target->rootBone.Get() != _skeletonRoot.Get()) target->rootBone = _skeletonRoot;
}

void SkinnedMeshRendererFixer::FixBounds() {
    SkinnedMeshRendererUtils::ReplaceBounds(_targetRenderer.Get(), _originRenderer.Get());
}

void SkinnedMeshRendererFixer::ReplaceRootBone() {
    engine::SkinnedMeshRenderer* target = _targetRenderer.Get();
    engine::Transform* root = _skeletonRoot.Get();
    if (!target || !root) return;
    const std::vector<engine::Transform*> all = SkinnedMeshRendererUtils::Hierarchy(root);
    // Replaces slots in place, so their number and order stay as the mesh expects. Empty slots
    // stay empty.
    for (auto& slot : target->bones) {
        engine::Transform* current = slot.Get();
        if (!current) continue;
        const std::string name = current->gameObject()->GetName();
        engine::Transform* match = nullptr;
        for (engine::Transform* t : all) // the last of that name in hierarchy order
            if (t->gameObject()->GetName() == name) match = t;
        // A name absent from the skeleton empties the slot. Ignored bones are not excluded here.
        slot = match;
    }
}

const engine::TypeRegistration SkinnedMeshRendererFixer::reflection =
    engine::TypeBuilder<SkinnedMeshRendererFixer, engine::Behaviour>()
        .Field("_skeletonRoot", &SkinnedMeshRendererFixer::_skeletonRoot)
        .Field("_targetRenderer", &SkinnedMeshRendererFixer::_targetRenderer)
        .Field("_originRenderer", &SkinnedMeshRendererFixer::_originRenderer)
        .Field("_ignoredBones", &SkinnedMeshRendererFixer::_ignoredBones);

} // namespace qv
