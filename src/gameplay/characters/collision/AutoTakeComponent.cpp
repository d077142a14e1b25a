/*
 * Lets a hand take an object and release it again, keeping the holding flag, the held object, the
 * joint and the former parent in step. TryTake moves the object under the hand and ties its body
 * to a new joint, and TryThrowObstacle undoes this and hands the object back through its
 * parameter. Neither raises an event; callers do that when the result is true.
 */
#include "gameplay/characters/collision/AutoTakeComponent.h"

#include <limits>

#include "core/content/ConfigLookup.h"
#include "gameplay/characters/collision/TakableObstacle.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/haptics/TapticManager.h"

namespace qv {

void AutoTakeComponent::Awake() { _tapticSettings = ConfigLookup::Get<TapticSettings>(); }

bool AutoTakeComponent::TryTake(TakableObstacle* obstacle) {
    // Every refusal comes before the first change, so a failed take leaves both hand and object as
    // they were.
    if (_isTaking || !obstacle || !obstacle->_canTake || obstacle->IsTaking()) return false;
    _takableObstacle = obstacle;
    _isTaking = true;
    obstacle->Activate();
    obstacle->ApplyNewTakePoint(_takePoint.Get());
    // Must be read before SetParent, or the hand itself would be remembered as the place to return
    // to.
    _defaultObstacleParent = obstacle->transform()->parent();
    obstacle->transform()->SetParent(transform(), true);

    engine::FixedJoint* joint = gameObject()->AddComponent<engine::FixedJoint>();
    if (joint) {
        // With an infinite limit no force can break the joint, so the hold lasts until the throw
        // sets the limit to 0.
        joint->breakForce = std::numeric_limits<float>::infinity();
        joint->connectedBody = obstacle->Rigidbody();
    }
    _fixedJoint = joint;

    if (_tapticSettings) TapticManager::Instance()->Impact(_tapticSettings->WeaponFeedBack());
    return true;
}

bool AutoTakeComponent::TryThrowObstacle(TakableObstacle*& obstacle) {
    obstacle = nullptr;
    if (!_isTaking) return false;
    // Cleared before the held object is looked at, so the hand is free again even if that object
    // was destroyed meanwhile.
    _isTaking = false;
    // A limit of 0 makes the physics server remove the joint at its next step.
    if (engine::FixedJoint* joint = _fixedJoint.Get()) joint->breakForce = 0;
    _fixedJoint.Reset();
    TakableObstacle* held = _takableObstacle.Get();
    _takableObstacle.Reset();
    if (!held) return false; // destroyed while held: nothing to hand back
    held->Deactivate();
    held->transform()->SetParent(_defaultObstacleParent.Get(), true);
    held->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
    obstacle = held;
    return true;
}

const engine::TypeRegistration AutoTakeComponent::reflection =
    engine::TypeBuilder<AutoTakeComponent, engine::Behaviour>()
        .Field("_takePoint", &AutoTakeComponent::_takePoint)
        .Field("_defaultTakableObstacle", &AutoTakeComponent::_defaultTakableObstacle);

} // namespace qv
