#pragma once
// Patrol routes: a mover walks between route points and waits at each, forwards in a loop,
// back and forth, or only turns to face each point in turn. A patrol switched off (while its
// enemy chases someone) stops its pending wait and, switched on again, waits at its point anew
// before it goes on. An enemy's patrol moves the character; an obstacle's patrol moves the
// obstacle's root.

#include <memory>
#include <vector>

#include "gameplay/movement/MoveTargetInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CharacterBase;
class MoveControllerBase;

enum class CustomEnemyPatrolType { Rewind = 0, Loop = 1, FacingOnly = 2, None = 3 };

class CustomPatrolBase : public engine::Behaviour {
public:
    virtual void Initialize() {}
    // Switches the patrol off for good (its pending calls stop).
    virtual void Dispose();
    virtual engine::Transform* RootTransform() const;
    virtual engine::Transform* RootRotationTransform() const;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The attack controller switches the patrol off while it chases.
    void SwitchActivity(bool isActive);

    CustomEnemyPatrolType Type() const { return _type; }
    std::vector<std::shared_ptr<MoveTargetInfo>>& PatrolTargets() { return _patrolTargets; }
    engine::Transform* PatrolTargetsRoot() const { return _patrolTargetsRoot.Get(); }
    const std::vector<std::shared_ptr<MoveTargetInfo>>& Targets() const { return _targets; }
    int CurrentPathIndex() const { return _currentPathIndex; }
    bool IsWaiting() const { return _isWaiting; }
    bool HasPendingWait() const { return static_cast<bool>(_waitRoutine); }

    // Editor data.
    CustomEnemyPatrolType _type = CustomEnemyPatrolType::Rewind;
    engine::Ref<MoveControllerBase> _moveController;
    float _waitDelay = 1;
    std::vector<std::shared_ptr<MoveTargetInfo>> _patrolTargets;
    engine::Ref<engine::Transform> _patrolTargetsRoot;

protected:
    void TakeNextPoint();
    void PointReached();

private:
    static const engine::TypeRegistration reflection;
    void BuildTargets();
    void StartWait();
    void StopPending();

    bool _isWaiting = false;
    bool _isStarted = false;
    bool _isDisposed = false;
    bool _shouldResumeWait = false;
    // Started under the menu: the first point is taken when the level starts.
    bool _isWaitingLevelStart = false;
    int _currentPathIndex = -1;
    std::vector<std::shared_ptr<MoveTargetInfo>> _targets;
    engine::RoutineHandle _waitRoutine;
    engine::RoutineHandle _stopMovingRoutine;
};

class CustomPatrol : public CustomPatrolBase {
public:
    engine::Transform* RootTransform() const override;
    engine::Transform* RootRotationTransform() const override;

    engine::Ref<CharacterBase> _characterBase;

private:
    static const engine::TypeRegistration reflection;
};

class ObstacleCustomPatrol : public CustomPatrolBase {
public:
    engine::Transform* RootTransform() const override;

    engine::Ref<engine::Transform> _rootTransform;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
