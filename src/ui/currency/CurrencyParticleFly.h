#pragma once
// The particle currency fly: one particle effect spawned at the spawn point whose particles
// ParticleHoming steers into the panel's target point. Particles vanishing near the target
// count as arrivals (the first runs the first-collide callback, each bounces the target and
// plays the collide sound and haptic); the last one gone ends the play.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "services/haptics/ImpactFeedback.h"
#include "ui/currency/CurrencyAnimationControllerBase.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AudioSystemUnit;
class EffectSpawner;

// Steers the particles of its system toward a target, late in every frame on scaled time, and
// reports when their number falls and when none are left.
class ParticleHoming : public engine::Behaviour {
public:
    // Raised when a particle of the system collides with something. The engine's particles do
    // not collide, so nothing raises it yet.
    engine::Event<> OnCollide;
    engine::Event<> OnParticlesEmpty;
    engine::Event<> OnParticlesDecrease;

    // Fills an empty system with the component's own.
    void OnValidate();
    void Awake() override { OnValidate(); }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    engine::Transform* Target() const { return _target.Get(); }
    void SetTarget(engine::Transform* target) { _target = target; }
    std::vector<engine::Particle>& Particles();
    int AliveParticles() const { return _aliveParticles; }
    // Raises the decrease event when n is smaller than the stored count, then the empty
    // event when n is 0; the same count raises nothing.
    void SetAliveParticles(int n);
    // One steering step over `deltaTime` seconds (what LateUpdate runs with the frame's time).
    void Steer(float deltaTime);

    // Authored data.
    engine::Ref<engine::Transform> _target;
    float _speed = 150;
    float _maxSpeed = 1200;
    float _homingDelay = 10;
    float _minVelocity = 0;
    engine::Ref<engine::ParticleSystem> _system;

private:
    static const engine::TypeRegistration reflection;
    int ReadParticles();

    std::vector<engine::Particle> _particles;
    int _aliveParticles = 0;
    // The system finished without a particle left: the empty event was raised for it once.
    bool _emptyReported = false;
};

class CurrencyParticle : public engine::Behaviour {
public:
    ParticleHoming* GetParticleHoming() const { return _particleHoming.Get(); }
    engine::ParticleSystem* MainParticle() const { return _mainParticle.Get(); }

    // Authored data.
    engine::Ref<ParticleHoming> _particleHoming;
    engine::Ref<engine::ParticleSystem> _mainParticle;

private:
    static const engine::TypeRegistration reflection;
};

class CurrencyParticleAnimationSettings : public CurrencyAnimationSettingsBase {
public:
    engine::Ref<CurrencyParticle> Particle;
    std::shared_ptr<AudioSystemUnit> CollideSound;
    ImpactFeedback CollideImpactFeedback = ImpactFeedback::None;
};

class CurrencyParticleAnimationController : public CurrencyAnimationControllerBase {
public:
    void Play(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
              std::function<void()> firstCollideCallback) override;

    // Authored data.
    engine::Ref<EffectSpawner> _particleSpawner;

private:
    static const engine::TypeRegistration reflection;
    void OnCollideParticles();
};

} // namespace qv
