#pragma once
// A level's list of transform targets under a key.

#include "ui/markers/WorldObjectConnectorBase.h"
#include "ui/markers/WorldObjectConnectorTransformTarget.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class TransformWorldObjectConnector : public WorldObjectConnectorBase<WorldObjectConnectorTransformTarget> {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
