/*
 * Spawns one particle effect per play and turns the changes in its particle count into the play's
 * arrivals and end. Each frame Steer rereads the particles, raises the decrease and empty events
 * through SetAliveParticles, then bends the remaining velocities toward the target and writes them
 * back. The controller subscribes to those events after spawning: the first decrease reports the
 * first arrival, each decrease gives the collide feedback, and the empty event finishes the play.
 * The stored count and the _emptyReported flag together keep the empty event from repeating.
 */
#include "ui/currency/CurrencyParticleFly.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioSystemUnit.h"
#include "audio/SfxAudioSystem.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/haptics/TapticManager.h"

namespace qv {

namespace {

constexpr float kTiny = 0.00001f;

engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = glm::length(v);
    return length > kTiny ? v / length : engine::Vector3(0);
}

// Turns `from` toward `to` by the fraction t of the angle between them, with the length going
// linearly from one to the other.
engine::Vector3 SlerpVector(engine::Vector3 from, engine::Vector3 to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A zero vector has no direction to turn, so the two are blended in a straight line: from zero
    // to (10, 0, 0) at t 0.5 gives (5, 0, 0).
    if (fromLength <= kTiny || toLength <= kTiny) return from + (to - from) * t;
    const engine::Vector3 a = from / fromLength;
    const engine::Vector3 b = to / toLength;
    // Rounding can push the dot product just past 1, where acos would return not-a-number.
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float length = fromLength + (toLength - fromLength) * t;
    if (angle <= kTiny) return a * length;
    engine::Vector3 direction;
    const float sine = std::sin(angle);
    if (sine > 1e-4f) {
        // At a right angle and t 0.5 both weights are about 0.707, which points halfway between
        // the two.
        direction = a * (std::sin((1 - t) * angle) / sine) + b * (std::sin(t * angle) / sine);
    } else {
        // Opposite directions: turn about any axis across `from`.
        engine::Vector3 axis = glm::cross(a, engine::Vector3(1, 0, 0));
        // The first cross product vanishes when `from` lies along x; the y axis then serves.
        if (glm::length(axis) <= kTiny) axis = glm::cross(a, engine::Vector3(0, 1, 0));
        axis = glm::normalize(axis);
        direction = a * std::cos(t * angle) + glm::cross(axis, a) * std::sin(t * angle);
    }
    return NormalizedOrZero(direction) * length;
}

} // namespace

// ---- homing ----

void ParticleHoming::OnValidate() {
    if (!_system) _system = GetComponent<engine::ParticleSystem>();
}

std::vector<engine::Particle>& ParticleHoming::Particles() {
    // Reserves once, while the capacity is still 0. The minimum of 1 also keeps a negative
    // maxParticles from becoming a huge size in the cast.
    if (_particles.capacity() == 0 && _system) _particles.reserve(static_cast<size_t>(std::max(1, _system->main.maxParticles)));
    return _particles;
}

int ParticleHoming::ReadParticles() {
    if (!_system) {
        _particles.clear();
        return 0;
    }
    return _system->GetParticles(Particles());
}

void ParticleHoming::OnEnable() {
    _emptyReported = false;
    // Taken as the starting count, so a reused effect does not report the old one's particles.
    _aliveParticles = ReadParticles();
}

void ParticleHoming::OnDisable() {
    // An effect taken away while its particles fly still tells its listeners they are gone.
    SetAliveParticles(0);
    // With 3 particles alive the call above has already raised both events and set the flag. With
    // a count of 0 it raises nothing, so an empty event still owed is raised here.
    if (!_emptyReported) {
        _emptyReported = true;
        OnParticlesEmpty.Invoke();
    }
}

void ParticleHoming::Start() {
    if (!_target) _target = transform();
}

// Compares totals and does not follow single particles: a fall from 5 to 3 raises one decrease
// event, not two. A rise raises nothing but lets the empty event be raised again later.
void ParticleHoming::SetAliveParticles(int n) {
    if (n < 0) n = 0;
    if (n > 0) _emptyReported = false;
    if (n == _aliveParticles) return;
    const bool decreased = n < _aliveParticles;
    _aliveParticles = n;
    if (decreased) OnParticlesDecrease.Invoke();
    if (n == 0) {
        // Set before the event, so a listener that disables this component does not make OnDisable
        // raise it a second time.
        _emptyReported = true;
        OnParticlesEmpty.Invoke();
    }
}

void ParticleHoming::LateUpdate() { Steer(engine::Time::deltaTime()); }

void ParticleHoming::Steer(float deltaTime) {
    // Must run before the steering, as it refills _particles and sets the count that bounds the
    // loop below.
    SetAliveParticles(ReadParticles());
    // A system that ends without ever holding a particle would otherwise never report empty.
    if (_aliveParticles == 0 && !_emptyReported && _system && !_system->IsEffectAlive()) {
        _emptyReported = true;
        OnParticlesEmpty.Invoke();
    }
    if (!_system || _aliveParticles == 0 || !_target) return;

    // Particle positions live in the system's simulation space.
    const bool local = _system->main.simulationSpace == engine::ParticleSystemSimulationSpace::Local;
    engine::Transform* own = _system->transform();
    const engine::Vector3 target = local ? own->InverseTransformPoint(_target->position()) : _target->position();
    const engine::Vector3 origin = local ? engine::Vector3(0) : own->position();
    const engine::Vector3 toTarget = target - origin;
    const float a = glm::dot(toTarget, toTarget) + 0.001f;
    // Share of the turn made in this step. A delay of 10 and a step of 0.016 give about 0.16; a
    // delay of 0 gives the full turn, the small addend preventing a division by zero.
    const float fraction = std::min(1.0f, deltaTime / (_homingDelay + 0.0001f) * 100.0f);

    for (int i = 0; i < _aliveParticles; ++i) {
        engine::Particle& particle = _particles[static_cast<size_t>(i)];
        const engine::Vector3 v = particle.velocity;
        const engine::Vector3 u = NormalizedOrZero(v);
        const engine::Vector3 g = target - particle.position;
        const float d = glm::dot(g, g);
        const engine::Vector3 w = NormalizedOrZero(g);
        // Both distances are squared. With the target 10 from the origin and a particle 6 away, a
        // is 100.001 and d is 36; heading straight at the target multiplies the difference by
        // 2.001, giving about 128. Heading straight away multiplies it by just 0.001. At the
        // default speed of 150 the 128 becomes a pull m of about 192.
        const float f = std::fabs(a - d) * (glm::dot(u, w) + 1.001f);
        const float m = std::max(_minVelocity, f) * _speed * 0.01f;
        const engine::Vector3 steered = v + g * m;
        engine::Vector3 velocity = SlerpVector(v, steered, fraction);
        const float speed = glm::length(velocity);
        // Shortens the velocity without turning it: 2400 against a limit of 1200 is halved.
        if (speed > _maxSpeed && speed > 0) velocity *= _maxSpeed / speed;
        particle.velocity = velocity;
    }
    // The loop changed the buffer, so the system sees the new velocities through this call.
    _system->SetParticles(_particles, _aliveParticles);
}

// ---- the particle fly ----

void CurrencyParticleAnimationController::Play(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
                                               std::function<void()> firstCollideCallback) {
    auto play = BeginPlay(info, std::move(animationCallback), std::move(firstCollideCallback));
    auto settings = std::dynamic_pointer_cast<CurrencyParticleAnimationSettings>(AnimationInfo());
    engine::ParticleSystem* source = settings && settings->Particle ? settings->Particle->MainParticle() : nullptr;
    if (!source || !_particleSpawner) {
        play->Finish();
        return;
    }
    _particleSpawner->Info.SourceEffect = source;
    engine::ParticleSystem* effect = _particleSpawner->Spawn().Effect.Get();
    auto* particle = effect ? effect->GetComponent<CurrencyParticle>() : nullptr;
    ParticleHoming* homing = particle ? particle->GetParticleHoming() : nullptr;
    if (!homing) {
        // Nothing that could report arrivals was spawned.
        play->Finish();
        return;
    }
    engine::Transform* t = effect->transform();
    PlaceAtSpawn(t, info);
    t->SetLocalScale(settings->Particle->transform()->localScale());

    engine::Ref<CurrencyParticleAnimationController> self(this);
    engine::Ref<ParticleHoming> homingRef(homing);
    // The callback needs its own token, which exists once Subscribe has returned. Sharing it
    // through a pointer lets the callback read the value filled in afterwards.
    auto firstToken = std::make_shared<engine::SubscriptionToken>(0);
    *firstToken = homing->OnParticlesDecrease.Subscribe([homingRef, firstToken, play] {
        if (homingRef) homingRef->OnParticlesDecrease.Unsubscribe(*firstToken);
        play->First();
    });
    const engine::SubscriptionToken collideToken = homing->OnParticlesDecrease.Subscribe([self] {
        if (self) self->OnCollideParticles();
    });
    // The end removes this play's listeners, so an effect used again does not report to a finished
    // play.
    auto endToken = std::make_shared<engine::SubscriptionToken>(0);
    *endToken = homing->OnParticlesEmpty.Subscribe([homingRef, collideToken, endToken, firstToken, play] {
        if (homingRef) {
            homingRef->OnParticlesDecrease.Unsubscribe(collideToken);
            homingRef->OnParticlesDecrease.Unsubscribe(*firstToken);
            homingRef->OnParticlesEmpty.Unsubscribe(*endToken);
        }
        play->Finish();
    });
    // A null target point leaves the target empty; Steer then still counts particles but does not
    // steer them until a target is set.
    homing->SetTarget(TargetCurrencyPoint());
}

// Runs once per decrease event, so particles vanishing in the same frame share one bounce, sound
// and haptic. The bounce needs no settings and comes before their check.
void CurrencyParticleAnimationController::OnCollideParticles() {
    BounceTargetPoint(nullptr);
    auto settings = std::dynamic_pointer_cast<CurrencyParticleAnimationSettings>(AnimationInfo());
    if (!settings) return;
    if (settings->CollideSound && SfxAudioSystem::HasInstance())
        if (SfxAudioSystem* sfx = SfxAudioSystem::Instance()) sfx->Play(settings->CollideSound);
    if (TapticManager* taptic = TapticManager::Instance()) taptic->Impact(settings->CollideImpactFeedback);
}

// The particle buffer, count and empty flag are runtime state and stay unregistered.
const engine::TypeRegistration ParticleHoming::reflection =
    engine::TypeBuilder<ParticleHoming, engine::Behaviour>()
        .Field("_target", &ParticleHoming::_target)
        .Field("_speed", &ParticleHoming::_speed)
        .Field("_maxSpeed", &ParticleHoming::_maxSpeed)
        .Field("_homingDelay", &ParticleHoming::_homingDelay)
        .Field("_minVelocity", &ParticleHoming::_minVelocity)
        .Field("_system", &ParticleHoming::_system);

const engine::TypeRegistration CurrencyParticle::reflection = engine::TypeBuilder<CurrencyParticle, engine::Behaviour>()
                                                                   .Field("_particleHoming", &CurrencyParticle::_particleHoming)
                                                                   .Field("_mainParticle", &CurrencyParticle::_mainParticle);

QV_REFLECT_TYPE(CurrencyParticleAnimationSettings, CurrencyAnimationSettingsBase)
    .Field("Particle", &CurrencyParticleAnimationSettings::Particle)
    .Field("CollideSound", &CurrencyParticleAnimationSettings::CollideSound)
    .Field("CollideImpactFeedback", &CurrencyParticleAnimationSettings::CollideImpactFeedback);

const engine::TypeRegistration CurrencyParticleAnimationController::reflection =
    engine::TypeBuilder<CurrencyParticleAnimationController, CurrencyAnimationControllerBase>().Field(
        "_particleSpawner", &CurrencyParticleAnimationController::_particleSpawner);

} // namespace qv
