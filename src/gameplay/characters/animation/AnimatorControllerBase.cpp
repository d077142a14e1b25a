/*
 * Wraps an animator so that idle clips can be swapped at run time and its flags set through one
 * set of null-tolerant setters. Initialize installs an override controller and subscribes to the
 * end-of-pose event, and clip changes do nothing until that override exists. A bought card starts
 * a waiting routine that raises one upgrade flag; the pose's own animation event comes back
 * through the events handler and lowers it. Two state behaviours for the animator graph are
 * registered by name at the bottom.
 */
#include "gameplay/characters/animation/AnimatorControllerBase.h"

#include <nlohmann/json.hpp>

#include "core/math/collections/ListUtills.h"
#include "economy/idle/IdleCard.h"
#include "gameplay/characters/CharacterBase.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Like the id getters below, hashes the name on the first call and keeps the result. The string
// has to match the animator's parameter exactly.
int AnimatorControllerBase::IsRunId() {
    static const int id = engine::Animator::StringToHash("IsRun");
    return id;
}
int AnimatorControllerBase::AttackId() {
    static const int id = engine::Animator::StringToHash("Attack");
    return id;
}
int AnimatorControllerBase::TurnId() {
    static const int id = engine::Animator::StringToHash("Turn");
    return id;
}
int AnimatorControllerBase::IsWeaponId() {
    static const int id = engine::Animator::StringToHash("IsWeapon");
    return id;
}
int AnimatorControllerBase::UpgradeStealthId() {
    static const int id = engine::Animator::StringToHash("UpgradeStealth");
    return id;
}
int AnimatorControllerBase::UpgradeSpeedId() {
    static const int id = engine::Animator::StringToHash("UpgradeSpeed");
    return id;
}

// Binds the event name to the method, so a clip event "UpgradeFinish" travels through
// OnUpgradeFinish to StopUpgradeAnimations in the controller.
CharacterAnimationEventsHandler::CharacterAnimationEventsHandler() {
    // The handler belongs to this component and goes with it.
    RegisterAnimationEvent("UpgradeFinish", [this] { UpgradeFinish(); });
}

// Fills the reference only when it is empty, so a character assigned in the editor wins over the
// one found on the object.
void AnimatorControllerBase::OnValidate() {
    if (!_character) _character = GetComponent<CharacterBase>();
}

// May run again on the same object: the override is built once, while the subscription, idle clip
// and run state are renewed.
void AnimatorControllerBase::Initialize() {
    OnValidate();
    engine::Animator* animator = _animator.Get();
    if (animator) {
        animator->SetEnabled(true);
        // Re-initialised characters keep the override made the first time.
        if (!_animatorOverrideController) {
            // Built around the animator's original controller. Doing this twice would wrap the
            // override in another override.
            _animatorOverrideController =
                std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController);
            animator->runtimeAnimatorController = _animatorOverrideController;
            // Has to be read before RefreshIdleAnimation below replaces the clip, or a team clip
            // would be remembered as the default.
            _defaultIdleAnimation = _animatorOverrideController->Get(IdleAnimation);
        }
    }
    if (CharacterAnimationEventsHandler* events = _characterAnimationEventsHandler.Get()) {
        // Dropping the earlier subscription first keeps a repeated Initialize from stopping the
        // poses twice per event.
        if (_upgradeFinishToken) events->OnUpgradeFinish.Unsubscribe(_upgradeFinishToken);
        _upgradeFinishToken = events->OnUpgradeFinish.Subscribe(this, &AnimatorControllerBase::StopUpgradeAnimations);
    }
    RefreshIdleAnimation();
    _isRun = false;
    // Written directly because SetIsRun returns early when _isRun is already false, and the
    // animator would then keep an old value.
    SetBool(IsRunId(), false);
    if (animator) animator->applyRootMotion = true;
}

void AnimatorControllerBase::Dispose() {
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    if (CharacterAnimationEventsHandler* events = _characterAnimationEventsHandler.Get())
        events->OnUpgradeFinish.Unsubscribe(_upgradeFinishToken);
    // Zero means not subscribed, so the next Initialize skips its Unsubscribe.
    _upgradeFinishToken = 0;
    StopUpgradeWait();
}

void AnimatorControllerBase::SetIsRun(bool isRun) {
    if (_isRun == isRun) return;
    _isRun = isRun;
    // The clip is swapped while the run flag is still up, so the animator already has the new one
    // when it leaves the run.
    if (!isRun) RefreshIdleAnimation();
    SetBool(IsRunId(), isRun);
    if (engine::Animator* animator = _animator.Get()) animator->applyRootMotion = !isRun;
}

void AnimatorControllerBase::SetBool(int id, bool value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(id, value);
}

void AnimatorControllerBase::SetTrigger(int id) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(id);
}

void AnimatorControllerBase::SetFloat(int id, float value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(id, value);
}

// Lowers both flags without asking which pose is on. It serves the finish event, the level start
// and every change of pose.
void AnimatorControllerBase::StopUpgradeAnimations() {
    SetBool(UpgradeStealthId(), false);
    SetBool(UpgradeSpeedId(), false);
}

// Each call cancels the previous wait, so only the last card of a quick series gets its pose. With
// a wait of 0.5 s and purchases at 0, 0.3 and 0.6 s, one pose plays at about 1.1 s. A null card
// still cancels the wait.
void AnimatorControllerBase::TryPlayUpgradeEffect(IdleCard* card) {
    StopUpgradeWait();
    if (!card) {
        engine::Log::Warning("AnimatorControllerBase: no card to play the upgrade pose of");
        return;
    }
    if (!gameObject()->activeInHierarchy()) return; // a hidden character plays no pose
    _upgradeAnimationRoutine = StartRoutine(UpgradeAnimationRoutine(card->staticData.type));
}

// The type is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first yield.
engine::Routine AnimatorControllerBase::UpgradeAnimationRoutine(std::string cardType) {
    _currentUpgradeAnimationTime = _clickIntervalToDisableUpgradeAnimation;
    // Counts down in frame time. Starting from 0.5 with frames of 0.125 s, it yields four times,
    // reaches 0 and plays the pose on the next resume.
    while (_currentUpgradeAnimationTime > 0) {
        _currentUpgradeAnimationTime -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    PlayUpgradeEffect(cardType);
}

// Emptying the handle as well makes IsUpgradeWaiting false at once and lets this be called with
// nothing running.
void AnimatorControllerBase::StopUpgradeWait() {
    if (!_upgradeAnimationRoutine.IsEmpty()) _upgradeAnimationRoutine.Stop();
    _upgradeAnimationRoutine = {};
}

void AnimatorControllerBase::PlayUpgradeEffect(IdleCard* card) {
    if (!card) {
        StopUpgradeAnimations();
        return;
    }
    PlayUpgradeEffect(card->staticData.type);
}

// Clears both flags first, so at most one pose flag is up afterwards. A type other than Speed or
// Stealth leaves both down.
void AnimatorControllerBase::PlayUpgradeEffect(const std::string& cardType) {
    StopUpgradeAnimations();
    if (cardType == IdleTypes::Speed)
        SetBool(UpgradeSpeedId(), true);
    else if (cardType == IdleTypes::Stealth)
        SetBool(UpgradeStealthId(), true);
}

// Replaces the clip played under the given state name. Before an Initialize with an animator there
// is no override, and the call is ignored.
void AnimatorControllerBase::ReloadAnimationClip(const std::shared_ptr<engine::AnimationClip>& clip,
                                                 const std::string& state) {
    if (!_animatorOverrideController) return;
    _animatorOverrideController->Set(state, clip);
}

// Looks for the character's team in _idleAnimations; a missing character counts as team None. The
// first entry of that team decides, and later entries for the same team are not reached.
void AnimatorControllerBase::RefreshIdleAnimation() {
    const CharacterBase* character = _character.Get();
    const CharacterTeam team = character ? character->GetCharacterTeam() : CharacterTeam::None;
    for (const TeamAnimations& entry : _idleAnimations) {
        if (entry.Team == team) {
            // Leaves before a random index is asked of an empty list, which has no element to
            // return.
            if (entry.AnimationClips.empty()) {
                engine::Log::Warning("AnimatorControllerBase: the idle clip list of a team is empty on '" +
                                     gameObject()->GetName() + "'");
                return;
            }
            ReloadAnimationClip(entry.AnimationClips[ListUtills::GetRandomIndex(entry.AnimationClips)],
                                IdleAnimation);
            return;
        }
        if (_defaultIdleAnimation) ReloadAnimationClip(_defaultIdleAnimation, IdleAnimation);
    }
}

// Animator state behaviours.
class RandomAnimationState : public engine::StateMachineBehaviour {
public:
    int _countAnimations = 0;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        static const int idWeapon = engine::Animator::StringToHash("IdWeapon");
        // Zero, the default count, or a negative one leaves the IdWeapon parameter as it was.
        if (_countAnimations <= 0) return;
        animator.SetInteger(idWeapon, engine::Random::Range(0, _countAnimations));
    }
};

// Writes the same applyRootMotion flag as Initialize and SetIsRun, so whichever ran last decides.
class ActivateRootMotionInState : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.applyRootMotion = true;
    }
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.applyRootMotion = false;
    }
};

namespace {
// The constant exists only to run this lambda during static initialization, which registers both
// behaviours without an explicit call.
const bool behavioursRegistered = [] {
    engine::StateMachineBehaviour::RegisterType("RandomAnimationState", [](const nlohmann::json& fields) {
        auto state = std::make_shared<RandomAnimationState>();
        const auto count = fields.find("_countAnimations");
        // A missing or non-integer count keeps 0, and the state then picks nothing.
        if (count != fields.end() && count->is_number_integer()) state->_countAnimations = count->get<int>();
        return state;
    });
    engine::StateMachineBehaviour::RegisterType(
        "ActivateRootMotionInState", [](const nlohmann::json&) { return std::make_shared<ActivateRootMotionInState>(); });
    return true;
}();
} // namespace

QV_REFLECT_RECORD(TeamAnimations).Field("Team", &TeamAnimations::Team).Field("AnimationClips", &TeamAnimations::AnimationClips);

const engine::TypeRegistration CharacterAnimationEventsHandler::reflection =
    engine::TypeBuilder<CharacterAnimationEventsHandler, engine::Behaviour>();

// Lists only the editor data. The override, the routine handle and the subscription token are
// run-time state and stay out.
const engine::TypeRegistration AnimatorControllerBase::reflection =
    engine::TypeBuilder<AnimatorControllerBase, engine::Behaviour>()
        .Field("_character", &AnimatorControllerBase::_character)
        .Field("_animator", &AnimatorControllerBase::_animator)
        .Field("_idleAnimations", &AnimatorControllerBase::_idleAnimations)
        .Field("_characterAnimationEventsHandler", &AnimatorControllerBase::_characterAnimationEventsHandler)
        .Field("_clickIntervalToDisableUpgradeAnimation", &AnimatorControllerBase::_clickIntervalToDisableUpgradeAnimation);

} // namespace qv
