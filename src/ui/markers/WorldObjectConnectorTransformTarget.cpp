/*
 * Answers with the current position of the target's own transform, read afresh on each call, so a
 * marker follows a moving object.
 */
#include "ui/markers/WorldObjectConnectorTransformTarget.h"

#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::Vector3 WorldObjectConnectorTransformTarget::WorldObjectPosition() const { return transform()->position(); }

const engine::TypeRegistration WorldObjectConnectorTransformTarget::reflection =
    engine::TypeBuilder<WorldObjectConnectorTransformTarget, engine::Behaviour>();

} // namespace qv
