/*
 * Drives a turret's idle motion, aiming and firing. Start works out the ends of the sweep and
 * slide and picks the motion; the rotating modes also listen to the vision, whose
 * OnSwitchTargeting event stops the idle motion while there is a target and resumes it afterwards.
 * Update counts down the recharge, fires when the mode allows it, and then aims. Sweep and Slide
 * keep themselves going by starting the next leg when a tween completes. Dispose ends all of this,
 * whether the level's disposal or the turret's destruction comes first.
 */
#include "gameplay/turrets/Turret.h"

#include "gameplay/common/LevelStart.h"

#include <cmath>

#include "audio/Sound3dSfxSource.h"
#include "core/pools/PoolUtils.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/effects/EffectSpawner.h"
#include "gameplay/turrets/BulletBase.h"
#include "gameplay/vision/ObstacleVision.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/TransformTweens.h"

namespace qv {

QV_REFLECT_ENUM(TurretState)
    .Value("None", TurretState::None)
    .Value("LoopRotate", TurretState::LoopRotate)
    .Value("Rotate", TurretState::Rotate)
    .Value("Move", TurretState::Move);

namespace {
// std::fmod keeps the sign of its input, hence the correction: -90 gives -90 and becomes 270,
// while 450 gives 90 directly.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0) wrapped += 360.f;
    return wrapped;
}

bool IsGamePlaying() {
    return GameStateManager::HasInstance() && GameStateManager::Instance() &&
           GameStateManager::Instance()->GetGameState() == GameState::Game;
}
} // namespace

int Turret::ShotAnimation() {
    // The name is hashed on the first call and the id reused by all turrets.
    static const int id = engine::Animator::StringToHash("Shot");
    return id;
}

// Falls back to the turret's own transform, so a turret without a separate body turns as a whole.
engine::Transform* Turret::Body() const {
    engine::Transform* body = _body.Get();
    return body ? body : transform();
}

void Turret::Start() {
    CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
    // The token test prevents a second subscription, whose token would replace the one Dispose
    // needs.
    if (level && _levelDisposedToken == 0) {
        _level = level;
        _levelDisposedToken = level->OnLevelDisposed.Subscribe(engine::Action<>(this, &Turret::Dispose));
    }
    engine::Vector3 euler = Body()->eulerAngles();
    euler = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
    // The ends lie half of _angle either side of the starting heading and are not wrapped again: a
    // heading of 30 with an _angle of 90 gives -15 and 75.
    _leftAngle = euler - engine::Vector3(0, _angle / 2.f, 0);
    _rightAngle = euler + engine::Vector3(0, _angle / 2.f, 0);
    // The slide runs along the turret's right axis as it stands at start; a _distance of 2 puts
    // the ends 1 unit to each side.
    const engine::Vector3 halfSlide = transform()->right() * (_distance / 2.f);
    _leftPosition = transform()->position() - halfSlide;
    _rightPosition = transform()->position() + halfSlide;

    ObstacleVision* vision = _obstacleVision.Get();
    // Shared by the two rotating modes. Without a vision they still turn, but never receive a
    // target and so never fire.
    auto listen = [this, vision] {
        if (!vision) return;
        vision->gameObject()->SetActive(true);
        // _listenedVision records what was subscribed to, so Dispose unsubscribes from that same
        // object even if the editor field has changed since.
        if (!_listenedVision) {
            vision->OnSwitchTargeting.Subscribe(this, &Turret::OnSwitchTargeting);
            _listenedVision = vision;
        }
    };
    // With None the vision is not listened to, so the turret neither turns nor fires.
    switch (_stateMoving) {
    case TurretState::None:
        break;
    case TurretState::LoopRotate:
        listen();
        _isLoopRotate = true;
        break;
    case TurretState::Rotate:
        listen();
        Sweep();
        break;
    case TurretState::Move:
        // A sliding turret does not aim, so its vision is switched off and no targeting event
        // reaches it.
        if (vision) vision->gameObject()->SetActive(false);
        Slide();
        break;
    }
}

// Starts one leg and flips the side for the next. _isLeft begins false, so the first leg goes to
// the right end. Each leg is given the same _rotationTime, so that first one, starting from the
// middle, covers half the angle of the later ones.
void Turret::Sweep() {
    const engine::Vector3 end = _isLeft ? _leftAngle : _rightAngle;
    _isLeft = !_isLeft;
    // The callback holds a Ref instead of a bare pointer, because the tween may complete after the
    // turret is gone.
    engine::Ref<Turret> self(this);
    _currentTweener = engine::TweenRotate(Body(), end, _rotationTime)
                          .SetEase(_rotationEase)
                          .OnComplete([self] {
                              if (self) self->Sweep();
                          });
}

// Works like Sweep, but moves the turret's own transform rather than the body, so all of it
// slides.
void Turret::Slide() {
    const engine::Vector3 end = _isLeft ? _leftPosition : _rightPosition;
    _isLeft = !_isLeft;
    engine::Ref<Turret> self(this);
    _currentTweener = engine::TweenMove(transform(), end, _moveTime).SetEase(_moveEase).OnComplete([self] {
        if (self) self->Slide();
    });
}

void Turret::Update() {
    // A disposed turret (its level is going) neither turns nor fires.
    if (_isDisposed) return;
    const float dt = engine::Time::deltaTime();
    // May end slightly below zero, and Shot then sets a full recharge without carrying the
    // remainder over. With a recharge of 1 and frames of 0.4 seconds it runs 0.6, 0.2, -0.2, so
    // shots come 1.2 seconds apart.
    if (_currentRechargeDuration > 0) _currentRechargeDuration -= dt;
    engine::Ref<Turret> self(this);
    // Fires before this frame's aiming, so the bullet leaves along the heading set by the previous
    // LookAtTarget; OnSwitchTargeting aims at once so that the first shot has one too.
    if (_isTargeting && _targetCharacter && CanShot() && HasCurrentLevelStarted()) Shot();
    // Firing runs effect, pool and sound code that could destroy the turret, so the Ref is tested
    // before going on.
    if (!self) return;
    if (_isLoopRotate) Body()->Rotate(engine::Vector3(0, 1, 0), _rotationSpeed * dt, engine::Space::World);
    // A sliding turret fires blind, so only while the game is being played (not in the menu
    // before the start, nor after the finish).
    if (_stateMoving == TurretState::Move && CanShot() && IsGamePlaying()) Shot();
    if (!self) return;
    // The target Ref is tested each frame because the character can be destroyed while the turret
    // is still targeting it.
    if (_isTargeting && _targetCharacter) LookAtTarget();
}

void Turret::LookAtTarget() {
    CharacterBase* target = _targetCharacter.Get();
    if (!target) return;
    engine::Transform* root = target->RootTransform();
    // Aims at the character's root transform where it has one, otherwise at the position of its
    // object.
    Body()->LookAt(root ? root->position() : target->transform()->position());
}

void Turret::Shot() {
    // The recharge starts and the shot is counted up front, so both happen even when no bullet
    // template is set or the pool returns nothing.
    _currentRechargeDuration = _rechargeDuration;
    ++_shotsFired;
    engine::Transform* muzzle = _spawnBulletPoint.Get();
    if (!muzzle) muzzle = Body();
    if (EffectSpawner* effect = _shotEffect.Get()) {
        SpawnedEffect spawned = effect->Spawn();
        if (spawned && spawned.Effect) spawned.Effect->transform()->SetPositionAndRotation(muzzle->position(), muzzle->rotation());
    }
    if (BulletBase* source = _bulletTemplate.get()) {
        CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
        // Bullets are parented to the level's spawn root, or the pool's default one, and not to
        // the turret, whose movement would otherwise carry them along.
        engine::Transform* root = level ? level->SpawnObjectsRoot() : nullptr;
        if (!root) root = PoolUtils::DefaultSpawnRoot();
        // Built from the forward axis alone, so a roll of the muzzle about its barrel is not
        // passed to the bullet.
        const engine::Quaternion rotation = engine::math::LookRotation(muzzle->forward());
        if (BulletBase* bullet = PoolUtils::GetFromPool(source, muzzle->position(), rotation, root)) {
            // Placed before it is activated and reset, because ResetFlight takes the current
            // position as the start of the range.
            bullet->transform()->SetPositionAndRotation(muzzle->position(), rotation);
            // Templates are kept switched off; each use starts at rest at the muzzle.
            bullet->gameObject()->SetActive(true);
            // Called explicitly so that the flight begins anew even if activation did not run
            // OnEnable; a second reset from the same spot does no harm.
            bullet->ResetFlight();
        }
    }
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(ShotAnimation());
    if (Sound3dSfxSource* sound = _shootSoundSource.Get()) sound->Play();
}

void Turret::OnSwitchTargeting(CharacterBase* character, bool isTargeting) {
    ObstacleVision* vision = _listenedVision.Get();
    // A loss is believed only when the vision has no target at this moment. Otherwise the late
    // event would drop the new target and restart the idle motion.
    if (!isTargeting && vision && vision->IsFoundTarget() && vision->TargetCharacter()) {
        // The calm-down of an earlier loss, while the vision has found someone again: keep aiming.
        _isTargeting = true;
        _targetCharacter = vision->TargetCharacter();
        return;
    }
    _isTargeting = isTargeting;
    _targetCharacter = character;
    if (isTargeting) {
        _isLoopRotate = false;
        // The running sweep has to stop here, or it would keep turning the body against
        // LookAtTarget.
        _currentTweener.Kill();
        if (character) LookAtTarget();
        return;
    }
    if (_stateMoving == TurretState::LoopRotate) _isLoopRotate = true;
    // _isLeft was flipped when the interrupted leg began, so the sweep resumes toward the opposite
    // end: a turret stopped on its way right goes left next.
    if (_stateMoving == TurretState::Rotate) Sweep();
}

void Turret::Dispose() {
    // Set first, so Update does nothing from here on, even if the object outlives its level.
    _isDisposed = true;
    if (_levelDisposedToken != 0) {
        if (CommonLevel* level = _level.Get()) level->OnLevelDisposed.Unsubscribe(_levelDisposedToken);
        _levelDisposedToken = 0;
        _level = nullptr;
    }
    // A listened vision is unsubscribed before it is disposed, so nothing it raises while shutting
    // down can restart the sweep.
    if (ObstacleVision* vision = _listenedVision.Get()) {
        vision->OnSwitchTargeting.Unsubscribe(this, &Turret::OnSwitchTargeting);
        vision->Dispose();
    } else if (ObstacleVision* own = _obstacleVision.Get()) {
        // Reached when the turret never listened, as in Move mode, and also on a repeated Dispose,
        // since _listenedVision is empty by then. The vision's own Dispose therefore has to accept
        // more than one call.
        own->Dispose();
    }
    _listenedVision = nullptr;
    // Ends the chain of legs, since each new one is started by the previous tween completing.
    _currentTweener.Kill();
    _isLoopRotate = false;
    _isTargeting = false;
}

void Turret::OnDestroy() { Dispose(); }

// Registers the editor data only. The sweep and slide ends, recharge, target and subscription
// state are left out, as Start and the running turret set them.
const engine::TypeRegistration Turret::reflection =
    engine::TypeBuilder<Turret, engine::Behaviour>()
        .Field("_stateMoving", &Turret::_stateMoving)
        .Field("_bulletTemplate", &Turret::_bulletTemplate)
        .Field("_shotEffect", &Turret::_shotEffect)
        .Field("_spawnBulletPoint", &Turret::_spawnBulletPoint)
        .Field("_body", &Turret::_body)
        .Field("_rechargeDuration", &Turret::_rechargeDuration)
        .Field("_obstacleVision", &Turret::_obstacleVision)
        .Field("_animator", &Turret::_animator)
        .Field("_angle", &Turret::_angle)
        .Field("_rotationTime", &Turret::_rotationTime)
        .Field("_rotationEase", &Turret::_rotationEase)
        .Field("_distance", &Turret::_distance)
        .Field("_moveTime", &Turret::_moveTime)
        .Field("_moveEase", &Turret::_moveEase)
        .Field("_rotationSpeed", &Turret::_rotationSpeed)
        .Field("_shootSoundSource", &Turret::_shootSoundSource);

} // namespace qv
