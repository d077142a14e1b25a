#pragma once
// Freezes a rigid body while time stands still (kinematic keeps it exactly in place) and gives
// it back its own kinematic flag when time returns.

#include "core/time/TimeScaleHandler.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Rigidbody;
}

namespace qv {

class RigidbodyTimeScaleHandler : public TimeScaleHandler {
public:
    void Awake() override;
    void ZeroTimeScaleSet() override;
    void SwitchActivity(bool isActive) override;

    // Editor data; filled from the same object when left empty.
    engine::Ref<engine::Rigidbody> _rigidbody;

private:
    bool _prevValue = false;
};

} // namespace qv
