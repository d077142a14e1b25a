/*
 * Initialises the linked mover when the component starts, doing nothing when no mover is set, and
 * registers both editor links; the patrol is only registered here, not called.
 */
#include "gameplay/hazards/ObstacleBase.h"

#include "gameplay/movement/MoveControllerBase.h"
#include "gameplay/vision/CustomPatrol.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void ObstacleBase::Start() {
    if (MoveControllerBase* mover = _moveController.Get()) mover->Initialize();
}

const engine::TypeRegistration ObstacleBase::reflection =
    engine::TypeBuilder<ObstacleBase, engine::Behaviour>()
        .Field("_moveController", &ObstacleBase::_moveController)
        .Field("_customPatrolBase", &ObstacleBase::_customPatrolBase);

} // namespace qv
