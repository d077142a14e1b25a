#pragma once
// Where the optimized pools of one target type keep their objects, and where a returned object
// is parked under that parent.

#include "core/pools/OptimizedPoolTargetType.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
}

namespace qv {

class OptimizedPoolConfigData {
public:
    OptimizedPoolTargetType Type = OptimizedPoolTargetType::None;
    engine::Ref<engine::Transform> DefaultTransform;
    engine::Vector3 ReturnCoordinates{0};
};

} // namespace qv
