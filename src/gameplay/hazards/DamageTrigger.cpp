/*
 * Kills a living character on contact and, when a switching delay is set, flips the trap on and
 * off with a timer that rearms itself. Every state change goes through ToSwitch, which updates the
 * collider, shown object and animator together and replaces the pending timer, so at most one flip
 * is waiting. On contact the configured damage is copied, completed with a rigidbody and perhaps a
 * force, and passed to the victim's health.
 */
#include "gameplay/hazards/DamageTrigger.h"

#include "core/singletons/DelayManager.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void DamageTrigger::OnStart() {
    ObstacleTriggerBase::OnStart();
    // The first flip happens at once, so a cycling trap starts in the opposite of its initial
    // state. With no delay the initial state is kept.
    if (_switchingDelay > 0) ToSwitch();
}

void DamageTrigger::StopToggle() {
    if (_currentRoutine) DelayManager::Instance()->StopExecuter(_currentRoutine);
    _currentRoutine = {};
}

void DamageTrigger::ToSwitch() {
    _isActive = !_isActive;
    if (engine::Collider* collider = TriggerCollider()) collider->SetEnabled(_isActive);
    if (engine::GameObject* shown = _swichableObject.Get()) shown->SetActive(_isActive);
    SetAnimatorTrigger(_isActive ? ActivateAnimation() : DeactivateAnimation());
    // Drops the earlier timer before a new one is set, so a forced change restarts the phase. With
    // a delay of 2, flips come at 0, 2 and 4; Deactivate at 3 turns the trap off and moves the
    // next flip to 5.
    StopToggle();
    if (_switchingDelay > 0) {
        engine::Ref<DamageTrigger> self(this);
        _currentRoutine = DelayManager::Instance()->ExecuteInTime(_switchingDelay, [self] {
            if (!self) return;
            // This timer has already fired, so its handle is cleared before ToSwitch, which would
            // otherwise try to stop it.
            self->_currentRoutine = {};
            self->ToSwitch();
        });
    }
}

void DamageTrigger::Activate() {
    // Set to the opposite state first, because ToSwitch inverts it. The trap therefore ends up on
    // even if it was on already, and its phase starts afresh.
    _isActive = false;
    ToSwitch();
}

void DamageTrigger::Deactivate() {
    _isActive = true;
    ToSwitch();
}

void DamageTrigger::AliveTrigger(CharacterBase* character) {
    ObstacleTriggerBase::AliveTrigger(character);
    if (!character) return;
    if (EffectSpawner* spawner = _damageEffect.Get()) {
        SpawnedEffect effect = spawner->Spawn();
        if (effect && effect.Effect)
            if (engine::Transform* root = character->RootTransform())
                effect.Effect->transform()->SetPosition(root->position());
    }
    // A copy, so one victim's rigidbody and force do not stay in the configured damage. In the
    // first branch below the configured ForceDirection is kept; in the second it is overwritten,
    // with zero unless a subclass supplies a push.
    DamageInfo info = _damageInfo;
    if (_useDamagedRigidbody) {
        info.DamagedRigidbody = character->MainRigidbody();
    } else {
        info.DamagedRigidbody = character->RootRigidbody();
        info.ForceDirection = GetForceDirection();
    }
    if (HealthComponent* health = character->GetHealthComponent()) health->Kill(info);
}

void DamageTrigger::Dispose() {
    ObstacleTriggerBase::Dispose();
    StopToggle();
}

// The result carries strength as well as direction: a forward of (0, 0, 1) with a force of 5 gives
// (0, 0, 5).
engine::Vector3 BoxingGlove::GetForceDirection() const { return transform()->forward() * _force; }

engine::Vector3 DamageTriggerWithForce::GetForceDirection() const { return transform()->up() * _force; }

const engine::TypeRegistration DamageTrigger::reflection =
    engine::TypeBuilder<DamageTrigger, ObstacleTriggerBase>()
        .Field("_switchingDelay", &DamageTrigger::_switchingDelay)
        .Field("_swichableObject", &DamageTrigger::_swichableObject)
        .Field("_damageInfo", &DamageTrigger::_damageInfo)
        .Field("_damageEffect", &DamageTrigger::_damageEffect)
        .Field("_useDamagedRigidbody", &DamageTrigger::_useDamagedRigidbody);

const engine::TypeRegistration BoxingGlove::reflection =
    engine::TypeBuilder<BoxingGlove, DamageTrigger>().Field("_force", &BoxingGlove::_force);

const engine::TypeRegistration DamageTriggerWithForce::reflection =
    engine::TypeBuilder<DamageTriggerWithForce, DamageTrigger>().Field("_force", &DamageTriggerWithForce::_force);

} // namespace qv
