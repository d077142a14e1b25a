/*
 * Drives the taken flag of a pick-up over time: Activate raises it at once, while Deactivate
 * lowers it only when a delayed callback fires. Both calls and destruction go through StopCoolDown
 * first, so at most one callback is pending for an obstacle.
 */
#include "gameplay/characters/collision/TakableObstacle.h"

#include "core/singletons/DelayManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void TakableObstacle::OnCreate() { _defaultParent = transform()->parent(); }

void TakableObstacle::OnDestroy() { StopCoolDown(); }

void TakableObstacle::Activate() {
    // A cool-down left from an earlier drop would otherwise clear the flag while the object is
    // held again.
    StopCoolDown();
    _isTaking = true;
}

void TakableObstacle::Deactivate() {
    StopCoolDown();
    // The cool-down runs on the delay service, which outlives the obstacle: it holds the
    // obstacle weakly and is stopped when the obstacle goes.
    engine::Ref<TakableObstacle> self(this);
    _deactivateRoutine = DelayManager::Instance()->ExecuteInTime(_delayToDeactivate, [self] {
        if (TakableObstacle* obstacle = self.Get()) obstacle->_isTaking = false;
    });
}

void TakableObstacle::StopCoolDown() {
    if (_deactivateRoutine.IsEmpty()) return;
    // The service is asked for only if it exists, because this also runs during destruction.
    if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_deactivateRoutine);
    _deactivateRoutine = {};
}

void TakableObstacle::ApplyNewTakePoint(engine::Transform* point) {
    // Without a point the object keeps its present pose.
    if (!point) return;
    transform()->SetPosition(point->position());
    transform()->SetRotation(point->rotation());
}

const engine::TypeRegistration TakableObstacle::reflection =
    engine::TypeBuilder<TakableObstacle, engine::Behaviour>()
        .Field("_rigidbody", &TakableObstacle::_rigidbody)
        .Field("_canTake", &TakableObstacle::_canTake)
        .Field("_delayToDeactivate", &TakableObstacle::_delayToDeactivate);

} // namespace qv
