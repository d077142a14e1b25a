#pragma once
// A world target that is wherever its own object is.

#include "platform/engine/objects/Component.h"
#include "ui/markers/IWorldObjectConnectorTarget.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class WorldObjectConnectorTransformTarget : public engine::Behaviour, public IWorldObjectConnectorTarget {
public:
    engine::Vector3 WorldObjectPosition() const override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
