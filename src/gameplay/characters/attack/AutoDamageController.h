#pragma once
// A character's own fight: once per frame it looks for a living character of the opposing team
// inside its view angle and reach, chases it with its mover, stops when close and attacks after a
// random delay, then at a fixed interval. Each attacker keeps its own target. The damage lands
// when the attack animation sends its weapon event.

#include <memory>

#include "core/singletons/MulticallInfo.h"
#include "gameplay/characters/attack/AttackInfo.h"
#include "gameplay/common/CharacterTeam.h"
#include "gameplay/common/DamageInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CharacterBase;
class CustomCharacter;
class MoveTargetInfo;
class SoundSettings;
class WeaponController;

class AutoDamageController : public engine::Behaviour {
public:
    engine::Event<bool> OnSwitchTargeting;

    // Own team None: no enemy; Player: Enemy; any other: Player.
    static CharacterTeam EnemyTeamOf(CharacterTeam team);

    virtual void Initialize();
    // Ends the scan, the chase and any pending attack. Safe to call again.
    virtual void Dispose();
    void OnValidate();
    void Update() override;

    void RefreshTeam(CharacterTeam newTeam);
    // The attack animation has ended (its event), so the next attack may start.
    void AttackEnded() { _isAttack = false; }
    void SetMulticallInfo();
    void StopAttack();
    // The hit, when the animation's weapon event says so.
    void Damage();

    float DistanceToAttack() const { return _distanceToAttack; }
    void SetDistanceToAttack(float value) { _distanceToAttack = value; }
    float FovAngle() const { return _fovAngle; }
    void SetFovAngle(float value) { _fovAngle = value; }
    const AttackInfo& CurrentAttackInfo() const { return _currentAttackInfo; }
    void SetCurrentAttackInfo(const AttackInfo& info) { _currentAttackInfo = info; }
    const DamageInfo& CurrentDamageInfo() const { return _currentDamageInfo; }
    void SetCurrentDamageInfo(const DamageInfo& info) { _currentDamageInfo = info; }
    const std::shared_ptr<MoveTargetInfo>& LastMovingTarget() const { return _lastMovingTarget; }
    // Forgets the target the mover had before the chase (the recruit zone clears it on joining).
    void ClearLastMovingTarget() { _lastMovingTarget.reset(); }
    CharacterTeam EnemyTeam() const { return _enemyTeam; }
    CharacterBase* TargetCharacter() const { return _targetCharacter.Get(); }
    bool IsFoundTarget() const { return _isFoundTarget; }
    bool IsAttack() const { return _isAttack; }
    bool HasPendingAttack() const;

    // Editor data.
    engine::Ref<CharacterBase> _currentCharacter;
    engine::Ref<WeaponController> _weaponController;
    float _distanceToAttack = 0;
    float _fovAngle = 90;
    float _delayBetweenAttack = 1;
    AttackInfo _currentAttackInfo;

private:
    static const engine::TypeRegistration reflection;
    bool Check(CharacterBase* character);
    void Targeting(CharacterBase* character);
    void Attack();
    void ScheduleAttack(float delay);
    void CancelPendingAttack();
    void OnOwnerTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase* character);
    void OnTargetKilled(CharacterBase* character);

    MulticallInfo _characterAttackMulticallInfo{"character_attack", 0.05f};
    CharacterTeam _enemyTeam = CharacterTeam::None;
    bool _isFoundTarget = false;
    std::shared_ptr<MoveTargetInfo> _lastMovingTarget;
    engine::RoutineHandle _attackRoutine;
    bool _isAttack = false;
    engine::Ref<CustomCharacter> _customCharacter;
    engine::Ref<CharacterBase> _targetCharacter;
    DamageInfo _currentDamageInfo;
    std::shared_ptr<SoundSettings> _soundSettings;
    engine::Ref<CharacterBase> _subscribedOwner;
    engine::SubscriptionToken _teamToken = 0;
    engine::SubscriptionToken _targetKilledToken = 0;
    bool _isInitialized = false;
};

} // namespace qv
