#pragma once
// What a mover approaches. The record is shared by reference between the object being
// approached and every mover that follows it.

#include <functional>

#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
}

namespace qv {

class MoveTargetInfo {
public:
    // Runs on arrival, once for each mover that was sent to this record (see MoveControllerBase).
    std::function<void()> OnReachedTarget;
    engine::Ref<engine::Transform> Target; // empty or destroyed: no target
    float MinDistanceToTarget = 0;          // arrival distance
    float MaxDistanceToTarget = 0;          // carried; the crowd writes its recruit radius here
    float MaxSpeed = 1;                     // carried
    bool IsOnlyLook = false;                // the mover does not drive toward the target
    bool IsCharacter = false;               // the target is a character: add its arrival distance

    bool HasTarget() const { return static_cast<bool>(Target); }
};

} // namespace qv
