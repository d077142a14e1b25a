/*
 * Transfers local poses between two bone hierarchies by comparing object names, and separately
 * moves a root's scale into the positions below it. ChangeRig and FixScale are independent and
 * both work on the flat list that Hierarchy returns, which is empty for a null root.
 */
#include "gameplay/rig/RagdollSkeletonConverter.h"

#include "gameplay/rig/SkinnedMeshRendererUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {
bool Matches(RagdollSkeletonConverter::CheckType type, const std::string& from, const std::string& to) {
    // With from "Arm" and to "Arm_L", ContainsInTo matches while Equals and ContainsInFrom do not.
    switch (type) {
    case RagdollSkeletonConverter::CheckType::ContainsInTo:
        return to.find(from) != std::string::npos;
    case RagdollSkeletonConverter::CheckType::ContainsInFrom:
        return from.find(to) != std::string::npos;
    default:
        return from == to;
    }
}
} // namespace

void RagdollSkeletonConverter::ChangeRig() {
    const auto targets = SkinnedMeshRendererUtils::Hierarchy(_toRagdollRoot.Get());
    for (engine::Transform* source : SkinnedMeshRendererUtils::Hierarchy(_fromRagdollRoot.Get())) {
        const std::string name = source->gameObject()->GetName();
        for (engine::Transform* target : targets) {
            // Target names are read afresh for each source, so a rename made for an earlier source
            // affects later comparisons.
            if (!Matches(_checkType, name, target->gameObject()->GetName())) continue;
            target->SetLocalPosition(source->localPosition());
            target->SetLocalRotation(source->localRotation());
            target->SetLocalScale(source->localScale());
            if (_shouldRename) target->gameObject()->SetName(name);
            // A source poses only the first matching target in hierarchy order. A target matched
            // by several sources ends with the last one's pose.
            break;
        }
    }
}

void RagdollSkeletonConverter::FixScale() {
    engine::Transform* root = _toRagdollRoot.Get();
    if (!root) return;
    // Must be read before the scale is reset, and only x counts. With scale 2, a child at 0.5
    // moves to 1, the same distance from the root as before.
    const float s = root->localScale().x;
    root->SetLocalScale(engine::Vector3(1));
    for (engine::Transform* t : SkinnedMeshRendererUtils::Hierarchy(root)) t->SetLocalPosition(t->localPosition() * s);
}

const engine::TypeRegistration RagdollSkeletonConverter::reflection =
    engine::TypeBuilder<RagdollSkeletonConverter, engine::Behaviour>()
        .Field("_fromRagdollRoot", &RagdollSkeletonConverter::_fromRagdollRoot)
        .Field("_toRagdollRoot", &RagdollSkeletonConverter::_toRagdollRoot)
        .Field("_checkType", &RagdollSkeletonConverter::_checkType)
        .Field("_shouldRename", &RagdollSkeletonConverter::_shouldRename);

} // namespace qv
