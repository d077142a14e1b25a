#pragma once
// A turret: it watches with a device view cone, turns toward the player character it detects
// and fires pooled bullets at a fixed rate. Idle, it spins, sweeps between two headings or
// slides between two positions; a sliding turret never aims and fires whenever recharged, but
// only while the game is being played. A target found again while the vision calms down keeps
// the turret aiming.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class BulletBase;
class CharacterBase;
class CommonLevel;
class EffectSpawner;
class ObstacleVision;
class Sound3dSfxSource;

enum class TurretState { None = 0, LoopRotate = 1, Rotate = 2, Move = 3 };

class Turret : public engine::Behaviour {
public:
    static int ShotAnimation();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Unties from the level, stops listening to the vision, disposes it and kills the tween.
    // Safe to call again.
    virtual void Dispose();

    bool CanShot() const { return _currentRechargeDuration <= 0; }
    bool IsTargeting() const { return _isTargeting; }
    bool IsLoopRotate() const { return _isLoopRotate; }
    CharacterBase* TargetCharacter() const { return _targetCharacter.Get(); }
    const engine::Tween& CurrentTweener() const { return _currentTweener; }
    engine::Vector3 LeftAngle() const { return _leftAngle; }
    engine::Vector3 RightAngle() const { return _rightAngle; }
    engine::Vector3 LeftPosition() const { return _leftPosition; }
    engine::Vector3 RightPosition() const { return _rightPosition; }
    int ShotsFired() const { return _shotsFired; }

    // Editor data.
    TurretState _stateMoving = TurretState::None;
    // Held, so the template stays loaded while the turret lives.
    std::shared_ptr<BulletBase> _bulletTemplate;
    engine::Ref<EffectSpawner> _shotEffect;
    engine::Ref<engine::Transform> _spawnBulletPoint;
    engine::Ref<engine::Transform> _body;
    float _rechargeDuration = 1;
    engine::Ref<ObstacleVision> _obstacleVision;
    engine::Ref<engine::Animator> _animator;
    float _angle = 90;
    float _rotationTime = 1;
    engine::Ease _rotationEase = engine::Ease::Linear;
    float _distance = 2;
    float _moveTime = 1;
    engine::Ease _moveEase = engine::Ease::Linear;
    float _rotationSpeed = 90;
    engine::Ref<Sound3dSfxSource> _shootSoundSource;

private:
    static const engine::TypeRegistration reflection;
    void Sweep();
    void Slide();
    void Shot();
    void OnSwitchTargeting(CharacterBase* character, bool isTargeting);
    void LookAtTarget();
    engine::Transform* Body() const;

    engine::Vector3 _leftAngle{0};
    engine::Vector3 _rightAngle{0};
    engine::Vector3 _leftPosition{0};
    engine::Vector3 _rightPosition{0};
    bool _isLeft = false;
    bool _isLoopRotate = false;
    engine::Tween _currentTweener;
    float _currentRechargeDuration = 0;
    engine::Ref<CharacterBase> _targetCharacter;
    bool _isTargeting = false;
    int _shotsFired = 0;
    bool _isDisposed = false;
    engine::Ref<CommonLevel> _level;
    engine::SubscriptionToken _levelDisposedToken = 0;
    engine::Ref<ObstacleVision> _listenedVision;
};

} // namespace qv
