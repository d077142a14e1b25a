#pragma once
// The mover of a character: drives the character's moving body along its turning part and runs
// its animator while driving.

#include "gameplay/movement/MoveControllerBase.h"

namespace qv {

class CustomCharacter;

class MoveController : public MoveControllerBase {
public:
    engine::Rigidbody* RigidBody() const override;
    engine::Transform* RootTransform() const override;
    engine::Transform* RootRotationTransform() const override;
    // Adds the own character's arrival distance when the target is a character.
    float MinDistanceToTarget() const override;
    void ContinueMovingTowardsTarget() override;
    void Stop() override;

    CustomCharacter* Character() const { return _customCharacter.Get(); }

    // Editor data.
    engine::Ref<CustomCharacter> _customCharacter;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
