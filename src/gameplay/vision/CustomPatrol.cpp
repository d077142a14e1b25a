/*
 * Drives a mover along a list of route points with a pause at each. Start builds the list,
 * TakeNextPoint hands a point to the mover, PointReached begins the pause, and the end of the
 * pause calls TakeNextPoint again. Walking patrols learn of arrival from the point's callback,
 * while facing-only patrols turn their own transform in Update and detect it there. The pause and
 * the stop command run through DelayManager, so their handles must be cancelled when the patrol is
 * disabled or disposed.
 */
#include "gameplay/vision/CustomPatrol.h"

#include "gameplay/common/LevelStart.h"

#include "core/singletons/DelayManager.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/movement/MoveControllerBase.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_ENUM(CustomEnemyPatrolType)
    .Value("Rewind", CustomEnemyPatrolType::Rewind)
    .Value("Loop", CustomEnemyPatrolType::Loop)
    .Value("FacingOnly", CustomEnemyPatrolType::FacingOnly)
    .Value("None", CustomEnemyPatrolType::None);

engine::Transform* CustomPatrolBase::RootTransform() const { return transform(); }
engine::Transform* CustomPatrolBase::RootRotationTransform() const { return transform(); }

// _isDisposed is set first, so SwitchActivity and OnEnable can no longer revive the patrol.
void CustomPatrolBase::Dispose() {
    _isDisposed = true;
    SetEnabled(false);
    StopPending();
}

void CustomPatrolBase::SwitchActivity(bool isActive) {
    if (_isDisposed) return;
    SetEnabled(isActive);
}

// The handles are cleared even when DelayManager is already gone. _isWaiting is left alone, so a
// patrol disabled in mid-pause still counts as waiting until the pause is run again.
void CustomPatrolBase::StopPending() {
    if (DelayManager::HasInstance()) {
        if (_waitRoutine) DelayManager::Instance()->StopExecuter(_waitRoutine);
        if (_stopMovingRoutine) DelayManager::Instance()->StopExecuter(_stopMovingRoutine);
    }
    _waitRoutine = {};
    _stopMovingRoutine = {};
}

// The resume flag has to be worked out before StopPending, which clears the _waitRoutine it
// depends on.
void CustomPatrolBase::OnDisable() {
    // A wait cut short resumes (from its start) when the patrol is switched on again.
    if (_isWaiting && _waitRoutine) _shouldResumeWait = true;
    StopPending();
}

// Enabling before Start does nothing, and neither does enabling a patrol that was switched off
// while walking, since no pause was cut short.
void CustomPatrolBase::OnEnable() {
    if (!_isStarted || _isDisposed || !_shouldResumeWait) return;
    _shouldResumeWait = false;
    StartWait();
}

// Rewind appends the inner points in reverse, so wrapping round the list walks back without
// repeating either end: A B C D becomes A B C D C B, then A again. The size is cast to int so that
// an empty route gives -2 and skips the loop instead of wrapping to a huge unsigned value. Null
// entries are removed last, from the finished list.
void CustomPatrolBase::BuildTargets() {
    _targets.clear();
    if (_type == CustomEnemyPatrolType::Rewind) {
        _targets = _patrolTargets;
        for (int i = static_cast<int>(_patrolTargets.size()) - 2; i >= 1; --i) _targets.push_back(_patrolTargets[i]);
    } else {
        _targets = _patrolTargets;
    }
    std::erase_if(_targets, [](const std::shared_ptr<MoveTargetInfo>& t) { return !t; });
}

void CustomPatrolBase::Start() {
    _isStarted = true;
    if (_type == CustomEnemyPatrolType::None) return;
    // TakeNextPoint adds one before it reads, so -1 makes point 0 the first.
    _currentPathIndex = -1;
    BuildTargets();
    // A guard of a level waiting under the menu keeps its post until the level starts.
    if (!HasCurrentLevelStarted()) {
        _isWaitingLevelStart = true;
        return;
    }
    TakeNextPoint();
}

// A route with fewer than two usable points never starts. The index wraps by modulo: with six
// targets, 5 is followed by 0.
void CustomPatrolBase::TakeNextPoint() {
    if (_targets.size() < 2) return;
    _currentPathIndex = (_currentPathIndex + 1) % static_cast<int>(_targets.size());
    const std::shared_ptr<MoveTargetInfo>& point = _targets[_currentPathIndex];
    point->IsCharacter = false;
    MoveControllerBase* mover = _moveController.Get();
    if (_type == CustomEnemyPatrolType::FacingOnly) {
        point->IsOnlyLook = true;
        if (mover) mover->SetTarget(point);
        return;
    }
    // The point is shared and may outlive the patrol, so its callback holds a Ref and checks it
    // before calling back.
    engine::Ref<CustomPatrolBase> self(this);
    point->OnReachedTarget = [self] {
        if (self) self->PointReached();
    };
    if (mover) mover->SetTarget(point);
}

void CustomPatrolBase::Update() {
    if (_isWaitingLevelStart) {
        if (_isDisposed || !HasCurrentLevelStarted()) return;
        _isWaitingLevelStart = false;
        TakeNextPoint();
        return;
    }
    if (_isWaiting || _type != CustomEnemyPatrolType::FacingOnly) return;
    MoveControllerBase* mover = _moveController.Get();
    if (!mover || !mover->HasLiveTarget()) return;
    engine::Transform* root = RootTransform();
    engine::Transform* rotation = RootRotationTransform();
    if (!root || !rotation) return;
    // Height is dropped so that the turn stays level; a point straight above or below gives no
    // direction and is skipped.
    engine::Vector3 direction = mover->Target()->Target->position() - root->position();
    direction.y = 0;
    if (glm::length(direction) < 1e-5f) return;
    direction = glm::normalize(direction);
    // A dot product above 0.9 means within about 26 degrees, so the pause starts before the patrol
    // faces the point exactly.
    if (glm::dot(direction, rotation->forward()) > 0.9f) {
        PointReached();
        return;
    }
    // The mover only drives toward look-only targets' records; the turn is the patrol's own, at
    // the mover's rotation speed.
    const engine::Vector3 forward = rotation->forward();
    // The share of the turn made this frame: a speed of 5 over 0.02 s gives 0.1, a tenth of the
    // way. The clamp keeps a long frame from overshooting the direction.
    const float t = std::clamp(mover->StartRotationSpeed() * engine::Time::deltaTime(), 0.f, 1.f);
    const engine::Vector3 blended = forward + (direction - forward) * t;
    if (glm::length(blended) > 1e-5f) rotation->SetForward(blended);
}

// Marks the patrol as waiting at once, but clears the mover's target at the end of the frame. An
// earlier stop still pending is replaced, so one is outstanding at a time.
void CustomPatrolBase::PointReached() {
    _isWaiting = true;
    if (_stopMovingRoutine) DelayManager::Instance()->StopExecuter(_stopMovingRoutine);
    engine::Ref<CustomPatrolBase> self(this);
    _stopMovingRoutine = DelayManager::Instance()->ExecuteInEndOnFrame([self] {
        if (!self) return;
        self->_stopMovingRoutine = {};
        if (MoveControllerBase* mover = self->_moveController.Get()) mover->SetTarget(nullptr);
    });
    StartWait();
}

// Also used by OnEnable to restart a cut-off pause with the full _waitDelay. The handle and flag
// are cleared before TakeNextPoint, so the next leg starts with no wait pending.
void CustomPatrolBase::StartWait() {
    _isWaiting = true;
    if (_waitRoutine) DelayManager::Instance()->StopExecuter(_waitRoutine);
    engine::Ref<CustomPatrolBase> self(this);
    _waitRoutine = DelayManager::Instance()->ExecuteInTime(_waitDelay, [self] {
        if (!self) return;
        self->_waitRoutine = {};
        self->_isWaiting = false;
        self->TakeNextPoint();
    });
}

// Measures from the character's own transforms, falling back to the component's transform when no
// character is set.
engine::Transform* CustomPatrol::RootTransform() const {
    CharacterBase* character = _characterBase.Get();
    return character ? character->MainTransform() : CustomPatrolBase::RootTransform();
}

engine::Transform* CustomPatrol::RootRotationTransform() const {
    CharacterBase* character = _characterBase.Get();
    return character ? character->MainRotationTransform() : CustomPatrolBase::RootRotationTransform();
}

engine::Transform* ObstacleCustomPatrol::RootTransform() const {
    engine::Transform* root = _rootTransform.Get();
    return root ? root : CustomPatrolBase::RootTransform();
}

const engine::TypeRegistration CustomPatrolBase::reflection =
    engine::TypeBuilder<CustomPatrolBase, engine::Behaviour>()
        .Field("_type", &CustomPatrolBase::_type)
        .Field("_moveController", &CustomPatrolBase::_moveController)
        .Field("_waitDelay", &CustomPatrolBase::_waitDelay)
        .Field("_patrolTargets", &CustomPatrolBase::_patrolTargets)
        .Field("_patrolTargetsRoot", &CustomPatrolBase::_patrolTargetsRoot);

const engine::TypeRegistration CustomPatrol::reflection =
    engine::TypeBuilder<CustomPatrol, CustomPatrolBase>().Field("_characterBase", &CustomPatrol::_characterBase);

const engine::TypeRegistration ObstacleCustomPatrol::reflection =
    engine::TypeBuilder<ObstacleCustomPatrol, CustomPatrolBase>().Field("_rootTransform",
                                                                        &ObstacleCustomPatrol::_rootTransform);

} // namespace qv
