#pragma once
// Drives a character's animator: the run flag (root motion off while running), the attack and
// turn triggers, the weapon flag, two upgrade poses shown after an upgrade card is bought, and an
// idle clip picked for the character's team every time it stops running.

#include <memory>
#include <string>
#include <vector>

#include "gameplay/common/CharacterTeam.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
class Animator;
class AnimationClip;
class AnimatorOverrideController;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CharacterBase;
class IdleCard;

struct TeamAnimations {
    CharacterTeam Team = CharacterTeam::None;
    std::vector<std::shared_ptr<engine::AnimationClip>> AnimationClips;
};

// Beside the animator: an animation event at the end of an upgrade pose calls UpgradeFinish.
class CharacterAnimationEventsHandler : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    CharacterAnimationEventsHandler();
    engine::Event<> OnUpgradeFinish;
    void UpgradeFinish() { OnUpgradeFinish.Invoke(); }

private:
    static const engine::TypeRegistration reflection;
};

class AnimatorControllerBase : public engine::Behaviour {
public:
    static constexpr const char* IdleAnimation = "Idle";
    static int IsRunId();
    static int AttackId();
    static int TurnId();
    static int IsWeaponId();
    static int UpgradeStealthId();
    static int UpgradeSpeedId();

    virtual void Initialize();
    // Safe to call again; stops a pending upgrade wait.
    virtual void Dispose();
    void StartLevel() { StopUpgradeAnimations(); }
    void OnValidate();

    engine::Animator* Animator() const { return _animator.Get(); }
    bool IsRun() const { return _isRun; }
    // Nothing when unchanged; stopping picks a new idle clip first.
    void SetIsRun(bool isRun);

    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void SetFloat(int id, float value);
    void PlayAttack() { SetTrigger(AttackId()); }
    void PlayTurn() { SetTrigger(TurnId()); }
    void PlayWeapon(bool isActive) { SetBool(IsWeaponId(), isActive); }
    void StopUpgradeAnimations();
    // (Re)starts the quiet wait; the card's pose plays once purchases pause that long.
    void TryPlayUpgradeEffect(IdleCard* card);
    void PlayUpgradeEffect(IdleCard* card);
    void ReloadAnimationClip(const std::shared_ptr<engine::AnimationClip>& clip, const std::string& state);
    void RefreshIdleAnimation();

    const std::shared_ptr<engine::AnimatorOverrideController>& OverrideController() const {
        return _animatorOverrideController;
    }
    bool IsUpgradeWaiting() const { return !_upgradeAnimationRoutine.IsEmpty() && !_upgradeAnimationRoutine.IsDone(); }

    // Editor data.
    engine::Ref<CharacterBase> _character;
    engine::Ref<engine::Animator> _animator;
    std::vector<TeamAnimations> _idleAnimations;
    engine::Ref<CharacterAnimationEventsHandler> _characterAnimationEventsHandler;
    float _clickIntervalToDisableUpgradeAnimation = 0.5f;

private:
    static const engine::TypeRegistration reflection;
    engine::Routine UpgradeAnimationRoutine(std::string cardType);
    void PlayUpgradeEffect(const std::string& cardType);
    void StopUpgradeWait();

    std::shared_ptr<engine::AnimatorOverrideController> _animatorOverrideController;
    std::shared_ptr<engine::AnimationClip> _defaultIdleAnimation;
    bool _isRun = false;
    engine::RoutineHandle _upgradeAnimationRoutine;
    float _currentUpgradeAnimationTime = 0;
    engine::SubscriptionToken _upgradeFinishToken = 0;
};


} // namespace qv
