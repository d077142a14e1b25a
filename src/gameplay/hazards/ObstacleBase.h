#pragma once
// A moving obstacle carrier: when it starts it initialises its mover; its patrol (if any)
// drives the mover on its own.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CustomPatrolBase;
class MoveControllerBase;

class ObstacleBase : public engine::Behaviour {
public:
    void Start() override;

    // Editor data.
    engine::Ref<MoveControllerBase> _moveController;
    engine::Ref<CustomPatrolBase> _customPatrolBase;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
