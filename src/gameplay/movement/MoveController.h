#pragma once
// The mover of a character: drives the character's moving body and turning part, runs its
// animator while driving. PlayerMovementController is the mover of characters that can join
// the crowd: without a target it copies the lead point's velocity and heading and pulls a
// straggler back toward it.

#include "gameplay/movement/MoveControllerBase.h"

namespace qv {

class CustomCharacter;
class CrowdController;
class CrowdMoveController;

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
    // The current level's crowd and its lead point; empty between levels.
    static CrowdController* CurrentCrowdController();
    static CrowdMoveController* CurrentCrowdMoveController();

    // Editor data.
    engine::Ref<CustomCharacter> _customCharacter;

protected:
    void SetRun(bool isRun) const;
};

class PlayerMovementController : public MoveController {
public:
    float MovingSpeed() const override;
    void Initialize() override;
    void Dispose() override;
    void MoveNoTarget() override;
    void RotateNoTarget() override;
    void DisableMovingCrowd() { Stop(); }
    void OnDestroy() override;

    // Editor data.
    float _speedCorrectionOutsideCrowd = 0;

private:
    bool ShouldFollow(CrowdMoveController*& lead) const;
    void OnDraggingEnd() { Stop(); }
    engine::Ref<engine::Object> _subscribedHandler;
};

} // namespace qv
