/*
 * Runs a character's fight as a small state machine around _isFoundTarget. While it is false,
 * Update scans the enemy team; Check accepts a candidate and Targeting takes over the mover. While
 * it is true, Update only rechecks that target, and StopAttack undoes the takeover when the check
 * fails. Attacks run on a delayed call that renews itself, and the hit itself comes in separately
 * through Damage. Initialize has to run before Update does anything.
 */
#include "gameplay/characters/attack/AutoDamageController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "core/content/ConfigLookup.h"
#include "core/singletons/DelayManager.h"
#include "core/singletons/MulticallLockerManager.h"
#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/characters/attack/WeaponController.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/common/LevelStart.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/movement/MoveController.h"
#include "gameplay/vision/CustomPatrol.h"
#include "levels/CommonLevelsManager.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

namespace {

// Angle in degrees, from 0 to 180. A vector of nearly no length gives 0, so a target standing on
// the owner counts as straight ahead.
float UnsignedAngle(const engine::Vector3& from, const engine::Vector3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-15f) return 0.f;
    // Rounding can push the cosine slightly past 1, for which acos returns NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.f, 1.f);
    return std::acos(cosine) * 57.29578f;
}

// A missing character or missing move info adds no distance.
float ArrivalDistance(const CharacterBase* character) {
    const auto& info = character ? character->GetMoveTargetInfo() : nullptr;
    return info ? info->MinDistanceToTarget : 0.f;
}

} // namespace

CharacterTeam AutoDamageController::EnemyTeamOf(CharacterTeam team) {
    if (team == CharacterTeam::None) return CharacterTeam::None;
    if (team == CharacterTeam::Player) return CharacterTeam::Enemy;
    return CharacterTeam::Player;
}

void AutoDamageController::OnValidate() {
    if (!_currentCharacter) _currentCharacter = GetComponent<CharacterBase>();
}

void AutoDamageController::Initialize() {
    OnValidate();
    SetEnabled(true);
    SetMulticallInfo();
    _soundSettings = ConfigLookup::Get<SoundSettings>();
    CharacterBase* owner = _currentCharacter.Get();
    // Stays empty for an owner of another class. Such an owner still fights, but has no mover to
    // chase with.
    _customCharacter = dynamic_cast<CustomCharacter*>(owner);
    // Goes through the remembered owner because _currentCharacter may have changed since the last
    // Initialize; it also prevents a double subscription.
    if (CharacterBase* old = _subscribedOwner.Get()) old->OnCharacterTeamChanged.Unsubscribe(_teamToken);
    _subscribedOwner = owner;
    _teamToken = owner ? owner->OnCharacterTeamChanged.Subscribe(this, &AutoDamageController::OnOwnerTeamChanged) : 0;
    // The event reports only later changes, so the present team is read once here.
    RefreshTeam(owner ? owner->GetCharacterTeam() : CharacterTeam::None);
    _isAttack = false;
    _isInitialized = true;
    OnSwitchTargeting.Invoke(false);
}

void AutoDamageController::Dispose() {
    SetEnabled(false);
    if (CharacterBase* owner = _subscribedOwner.Get()) owner->OnCharacterTeamChanged.Unsubscribe(_teamToken);
    _subscribedOwner.Reset();
    _teamToken = 0;
    // StopAttack also sets the owner idle and switches its patrol on, so it is skipped when there
    // is no chase to undo.
    if (_isFoundTarget) StopAttack();
    CancelPendingAttack();
    _isInitialized = false;
}

void AutoDamageController::SetMulticallInfo() { _characterAttackMulticallInfo = {"character_attack", 0.05f}; }

// Does not drop a current target. Update does that when its next Check finds the target outside
// the new enemy team.
void AutoDamageController::RefreshTeam(CharacterTeam newTeam) { _enemyTeam = EnemyTeamOf(newTeam); }

void AutoDamageController::OnOwnerTeamChanged(CharacterTeam, CharacterTeam newTeam, CharacterBase*) {
    RefreshTeam(newTeam);
}

// An empty handle and a finished call both count as nothing pending.
bool AutoDamageController::HasPendingAttack() const { return !_attackRoutine.IsEmpty() && !_attackRoutine.IsDone(); }

void AutoDamageController::Update() {
    if (!_isInitialized || _enemyTeam == CharacterTeam::None) return;
    // Nobody fights in a level still waiting under the menu.
    if (!HasCurrentLevelStarted()) return;
    CharacterBase* owner = _currentCharacter.Get();
    if (!owner || !owner->MainTransform() || !owner->MainRotationTransform()) return;

    if (_isFoundTarget) {
        CharacterBase* target = _targetCharacter.Get();
        // The target is held weakly, so it can vanish between frames; that ends the chase just
        // like a failed check.
        if (!target || !Check(target)) StopAttack();
        return;
    }

    LevelBase* level =
        CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->GetCurrentLevel<LevelBase>() : nullptr;
    if (!level) return;
    // The first character of the list that passes becomes the target; every further one that
    // passes in the same pass still stops the mover and starts the attack timer when it stands
    // in contact. A check may end the attack or change the list (a death), so the pass walks a
    // copy by weak handles.
    std::vector<engine::Ref<CharacterBase>> candidates;
    for (CharacterBase* candidate : level->Team(_enemyTeam)) candidates.emplace_back(candidate);
    for (const engine::Ref<CharacterBase>& candidate : candidates) {
        // A check runs listeners, and one of them may dispose this controller in the middle of the
        // pass.
        if (!_isInitialized) return;
        if (CharacterBase* c = candidate.Get(); c && c != owner) Check(c);
    }
}

// Tells whether the character is a valid target now, and moves the fight on as a side effect: it
// may take the target, stop the mover and schedule the first attack.
bool AutoDamageController::Check(CharacterBase* character) {
    CharacterBase* owner = _currentCharacter.Get();
    if (!owner || !character || character->GetCharacterTeam() != _enemyTeam || !character->IsAlive()) return false;
    engine::Transform* main = character->MainTransform();
    if (!main || !owner->MainTransform() || !owner->MainRotationTransform()) return false;
    const engine::Vector3 v = main->position() - owner->MainTransform()->position();
    // Half the view angle lies on each side, so 90 accepts anything under 45 degrees from forward.
    // The negated comparison also rejects NaN, as does the one for distance.
    if (!(UnsignedAngle(owner->MainRotationTransform()->forward(), v) < _fovAngle / 2)) return false;
    const float distance = glm::length(v);
    if (!(distance < _distanceToAttack)) return false;

    if (!_isFoundTarget) {
        _isFoundTarget = true;
        Targeting(character);
        OnSwitchTargeting.Invoke(true);
        if (!_isFoundTarget) return false; // a listener stopped the attack
    }
    // Contact means being closer than both arrival distances together. With 0.5 and 0.7, a target
    // at 2 is still chased, while one at 1 stops the mover and may start the attack.
    if (distance >= ArrivalDistance(character) + ArrivalDistance(owner)) return true;

    if (CustomCharacter* custom = _customCharacter.Get())
        if (MoveController* mover = custom->GetMoveController()) mover->Stop();
    // Starts only the first attack; later ones are scheduled by Attack itself. The second
    // condition waits for a swing left over from an earlier target to end.
    if (!HasPendingAttack() && !_isAttack) ScheduleAttack(_currentAttackInfo.DelayBeforeAttack.RandomValue());
    return true;
}

void AutoDamageController::Targeting(CharacterBase* character) {
    CharacterBase* owner = _currentCharacter.Get();
    if (CustomCharacter* custom = _customCharacter.Get()) {
        if (MoveController* mover = custom->GetMoveController()) {
            // Kept so that StopAttack can send the mover back to where it was heading.
            _lastMovingTarget = mover->Target();
            // This is the target's own shared info, not a copy, so the IsCharacter mark is seen by
            // everyone who holds it.
            const std::shared_ptr<MoveTargetInfo>& info = character->GetMoveTargetInfo();
            if (info) info->IsCharacter = true;
            mover->SetTarget(info);
            if (owner)
                if (CustomPatrol* patrol = owner->GetCustomPatrol()) patrol->SwitchActivity(false);
        }
    }
    _targetCharacter = character;
    _targetKilledToken = character->OnCharacterKilled.Subscribe(this, &AutoDamageController::OnTargetKilled);
}

void AutoDamageController::OnTargetKilled(CharacterBase*) { StopAttack(); }

// Ends the chase from any state: target lost, target killed, disposal or an outside call. Without
// a target it still cancels the pending attack, sets the owner idle and notifies listeners.
void AutoDamageController::StopAttack() {
    CharacterBase* owner = _currentCharacter.Get();
    if (owner) owner->SetCurrentCharacterState(CharacterState::Idle);
    if (WeaponController* weapons = _weaponController.Get()) weapons->SwitchWeaponsAvailability(false);
    if (CharacterBase* target = _targetCharacter.Get()) target->OnCharacterKilled.Unsubscribe(_targetKilledToken);
    _targetKilledToken = 0;
    CancelPendingAttack();
    const bool wasTargeting = _isFoundTarget;
    if (CustomCharacter* custom = _customCharacter.Get()) {
        if (MoveController* mover = custom->GetMoveController()) {
            // Without a chase nothing was saved, and restoring would replace the mover's target
            // with an empty one.
            if (wasTargeting) mover->SetTarget(_lastMovingTarget);
            if (owner)
                if (CustomPatrol* patrol = owner->GetCustomPatrol()) patrol->SwitchActivity(true);
        }
    }
    // Cleared before the event below, so a listener that asks already sees no target.
    _targetCharacter.Reset();
    _isFoundTarget = false;
    _lastMovingTarget.reset();
    // _isAttack keeps its value: the swing under way still sends its "End".
    OnSwitchTargeting.Invoke(false);
}

void AutoDamageController::Attack() {
    // This handle belongs to the call now running. Forgetting it keeps CancelPendingAttack from
    // stopping that call from inside itself.
    _attackRoutine = {};
    _isAttack = true;
    if (CharacterBase* owner = _currentCharacter.Get()) {
        owner->Attack();
        if (AnimatorControllerBase* animator = owner->AnimatorController()) animator->PlayAttack();
    }
    CancelPendingAttack();
    // Keeps the attacks going without another contact check: with a delay of 1, one follows every
    // second until StopAttack cancels the chain.
    ScheduleAttack(_delayBetweenAttack);
}

void AutoDamageController::ScheduleAttack(float delay) {
    // Keeps at most one attack waiting per controller.
    CancelPendingAttack();
    // The delay service outlives this component: the call holds it weakly, Dispose cancels it.
    engine::Ref<AutoDamageController> self(this);
    _attackRoutine = DelayManager::Instance()->ExecuteInTime(delay, [self] {
        if (AutoDamageController* controller = self.Get()) controller->Attack();
    });
}

void AutoDamageController::CancelPendingAttack() {
    if (_attackRoutine.IsEmpty()) return;
    // The manager is asked only while it exists; the handle is dropped either way.
    if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_attackRoutine);
    _attackRoutine = {};
}

// Hits whatever target is held at this moment, without measuring reach again. If StopAttack ran
// during the swing, there is no target and nothing happens.
void AutoDamageController::Damage() {
    CharacterBase* target = _targetCharacter.Get();
    CharacterBase* owner = _currentCharacter.Get();
    if (!target || !owner) return;

    engine::ParticleSystem* effect = nullptr;
    if (EffectSpawner* spawner = _currentAttackInfo.DamageEffect.Get()) effect = spawner->Spawn().Effect.Get();
    if (_soundSettings && _soundSettings->AttackSounds() && MulticallLockerUtils::TryPlay(_characterAttackMulticallInfo))
        SfxAudioSystem::Instance()->Play(_soundSettings->AttackSounds());

    _currentDamageInfo.DamagedRigidbody = target->RootRigidbody();
    const engine::Vector3 point = target->MainTransform() ? target->MainTransform()->position() : engine::Vector3(0);
    _currentDamageInfo.DamagePoint = point;
    const engine::Vector3 from = owner->MainTransform() ? owner->MainTransform()->position() : point;
    const float length = glm::length(point - from);
    // Unit vector from owner to target: from (0,0,0) to (3,0,4) the length is 5 and the result
    // (0.6,0,0.8). Nearly equal positions give zero instead of a division by almost nothing.
    _currentDamageInfo.ForceDirection = length < 0.00001f ? engine::Vector3(0) : (point - from) / length;
    // Without a rigidbody the effect stays where the spawner put it.
    if (effect)
        if (engine::Rigidbody* body = target->RootRigidbody()) effect->transform()->SetPosition(body->position());

    // A target already dead still gets the effect and sound, but no further health change.
    if (!target->IsAlive()) return;
    HealthComponent* health = target->GetHealthComponent();
    if (!health) return;
    // Stored before the health drops, because that may kill the target and reactions to the death
    // can then read this hit.
    health->SetLastDamageInfo(_currentDamageInfo);
    // Not clamped here: 5 health and 8 damage pass on -3.
    health->SetCurrentHealth(health->CurrentHealth() - _currentDamageInfo.Damage);
}

QV_REFLECT_RECORD(AttackInfo)
    .Field("DelayBeforeAttack", &AttackInfo::DelayBeforeAttack)
    .Field("DamageEffect", &AttackInfo::DamageEffect);

const engine::TypeRegistration AutoDamageController::reflection =
    engine::TypeBuilder<AutoDamageController, engine::Behaviour>()
        .Field("_currentCharacter", &AutoDamageController::_currentCharacter)
        .Field("_weaponController", &AutoDamageController::_weaponController)
        .Field("_distanceToAttack", &AutoDamageController::_distanceToAttack)
        .Field("_fovAngle", &AutoDamageController::_fovAngle)
        .Field("_delayBetweenAttack", &AutoDamageController::_delayBetweenAttack)
        .Field("_currentAttackInfo", &AutoDamageController::_currentAttackInfo);

} // namespace qv
