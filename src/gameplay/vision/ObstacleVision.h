#pragma once
// The view cone of a device (a turret or a camera) that does its own detection: each frame it
// looks for a living character of the watched team within its reach and field of view (angle
// and distance only; walls that cut the drawn cone do not hide anyone). Finding a target raises
// OnSwitchTargeting(target, true); losing it raises (none, true) at once and, after the calm-down
// delay, (the target then held, or none, false).

#include "gameplay/common/CharacterTeam.h"
#include "gameplay/vision/VisionBase.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"

namespace qv {

class CharacterBase;

class ObstacleVision : public VisionBase {
public:
    engine::Event<CharacterBase*, bool> OnSwitchTargeting;

    float FovAngle() const override { return _fovAngle; }
    float DistanceToAttack() const override { return _distanceToAttack; }
    // Disables the component and stops the pending calm-down. Safe to call again.
    virtual void Dispose();

    // Whether the character passes the watch: team, alive, inside the angle and the reach.
    bool Check(CharacterBase* character) const;
    bool IsFoundTarget() const { return _isFoundTarget; }
    CharacterBase* TargetCharacter() const { return _targetCharacter.Get(); }
    bool IsCalmingDown() const { return static_cast<bool>(_routineAfterTargeting); }

    // Editor data.
    float _distanceToAttack = 5;
    float _fovAngle = 90;
    float _delayAfterTargeting = 1;
    engine::Ref<engine::Transform> _currentObstacle;
    CharacterTeam _enemyTeam = CharacterTeam::Player;

protected:
    void OnVisionStart() override;
    void OnVisionDestroy() override;
    void UpdateVision() override;

private:
    static const engine::TypeRegistration reflection;
    void FoundTarget(CharacterBase* character);
    void LoseTarget();
    void OnTargetKilled(CharacterBase* character);
    void StopCalmDown();

    engine::RoutineHandle _routineAfterTargeting;
    bool _isFoundTarget = false;
    engine::Ref<CharacterBase> _targetCharacter;
    engine::SubscriptionToken _targetKilledToken = 0;
};

} // namespace qv
