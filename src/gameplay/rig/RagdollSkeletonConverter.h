#pragma once
// A rigging tool: copies the local pose of one skeleton onto another matched by bone names, and
// folds a uniformly scaled root's scale into the bone positions.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
class TypeRegistration;
} // namespace engine

namespace qv {

class RagdollSkeletonConverter : public engine::Behaviour {
public:
    enum class CheckType { Equals = 0, ContainsInTo = 1, ContainsInFrom = 2 };

    void ChangeRig();
    void FixScale();

    engine::Ref<engine::Transform> _fromRagdollRoot;
    engine::Ref<engine::Transform> _toRagdollRoot;
    CheckType _checkType = CheckType::Equals;
    bool _shouldRename = false;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
