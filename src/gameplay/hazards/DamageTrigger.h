#pragma once
// Kill zones (saws, lasers, punching gloves, blowers): a living character that touches one
// while it is on dies, pushed by the trap's force. With a switching delay the trap cycles on and
// off in equal phases from the level's start; Activate and Deactivate force the next state and
// keep the cycle going. The variants differ only in the direction they push the victim.

#include "gameplay/common/DamageInfo.h"
#include "gameplay/hazards/ObstacleTriggerBase.h"
#include "platform/engine/basics/Math.h"
#include "platform/tasks/Routine.h"

namespace engine {
class GameObject;
}

namespace qv {

class EffectSpawner;

class DamageTrigger : public ObstacleTriggerBase {
public:
    void Activate() override;
    void Deactivate() override;
    void AliveTrigger(CharacterBase* character) override;
    // Also stops the pending toggle.
    void Dispose() override;
    virtual engine::Vector3 GetForceDirection() const { return engine::Vector3(0); }

    // Flips the trap: collider, shown object and animator follow; the next flip is scheduled.
    void ToSwitch();

    bool HasPendingToggle() const { return static_cast<bool>(_currentRoutine) && !_currentRoutine.IsDone(); }

    // Editor data.
    float _switchingDelay = 0;
    engine::Ref<engine::GameObject> _swichableObject;
    DamageInfo _damageInfo;
    engine::Ref<EffectSpawner> _damageEffect;
    bool _useDamagedRigidbody = false;

protected:
    void OnStart() override;

private:
    static const engine::TypeRegistration reflection;
    void StopToggle();
    engine::RoutineHandle _currentRoutine;
};

// Pushes along the trap's forward direction.
class BoxingGlove : public DamageTrigger {
public:
    engine::Vector3 GetForceDirection() const override;
    float _force = 0;

private:
    static const engine::TypeRegistration reflection;
};

// Pushes along the trap's up direction.
class DamageTriggerWithForce : public DamageTrigger {
public:
    engine::Vector3 GetForceDirection() const override;
    float _force = 0;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
