/*
 * Spawns, moves and retires particles on the CPU. Step turns a frame's time into the effect's own
 * and hands it to Advance, which first ages and moves the live particles, then walks the emission
 * cycle and adds new ones through Spawn and ShapeStart. Play, Stop and Pause set the state that
 * Advance reads, over the child systems too when asked. The system is registered with the render
 * server from OnEnable to OnDisable.
 */
#include "platform/render/renderers/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/renderers/ParticleSystemRenderer.h"
#include "platform/render/RenderServer.h"

namespace engine {

namespace {
// Keeps a cycle from having no length: a looping system of duration 0 would use up no time per
// pass, and the loop in Advance would never end.
constexpr float kMinDuration = 1e-3f;
constexpr float kGravity = 9.81f;
} // namespace

ParticleSystem::~ParticleSystem() {
    if (_server) _server->Unregister(this);
}

void ParticleSystem::Awake() {
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (!_server) {
        _server = &RenderServer::Get();
        _server->Register(this);
    }
    // Starts this system alone, since each child has a playOnAwake of its own.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // A deactivated effect is finished: a pooled instance starts clean when it is reused.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    if (_server) _server->Unregister(this);
    // Null means unregistered: the destructor then skips its call, and the next OnEnable registers
    // again.
    _server = nullptr;
}

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

template <typename F> void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (s._state == State::Playing) return;
        // Only a stopped system starts a new cycle; a paused one resumes with its time, remaining
        // delay and fired bursts as they were.
        if (s._state == State::Stopped) {
            s._time = 0.f;
            s._delayLeft = std::max(0.f, s.main.startDelay);
            s._emitAccumulator = 0.f;
            s._burstsFired.assign(s.emission.bursts.size(), 0);
            s._emitting = true;
        }
        s._state = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s._state = State::Stopped;
        s._emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s._particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // A stopped system whose particles still live is paused as well, which freezes them
        // because Step returns early.
        if (s._state == State::Playing || !s._particles.empty()) s._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Simulate(float seconds, bool withChildren) {
    // Goes round Step, so even a paused system's particles move, though it emits nothing unless it
    // is playing.
    ForSelfAndChildren(withChildren, [seconds](ParticleSystem& s) { s.Advance(std::max(0.f, seconds)); });
}

bool ParticleSystem::IsEffectAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& s) { return s._state == State::Playing || !s._particles.empty(); };
    if (!withChildren || !gameObject()) return alive(*this);
    for (const ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*system)) return true;
    return false;
}

void ParticleSystem::Step(float scaledDelta, float unscaledDelta) {
    if (_state == State::Paused) return;
    const float dt = (main.useUnscaledTime ? unscaledDelta : scaledDelta) * std::max(0.f, main.simulationSpeed);
    Advance(dt);
}

std::uint32_t ParticleSystem::NextSeed() {
    static std::uint32_t series = 0x9E3779B9u;
    series += 0x6D2B79F5u;
    return series | 1u; // xorshift never leaves 0
}

float ParticleSystem::Random01() {
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // never returned.
    return static_cast<float>(_random >> 8) * (1.f / 16777216.f);
}

// In the system's own space: the start point and the unit direction of a new particle.
void ParticleSystem::ShapeStart(Vector3& position, Vector3& direction) {
    position = Vector3(0);
    direction = math::Forward();
    if (!shape.enabled) return;
    position = shape.position;
    const float radius = std::max(0.f, shape.radius);
    constexpr float kTau = 6.28318530718f;
    if (shape.shapeType == ParticleSystemShapeType::Sphere) {
        // A uniform direction, and a point along it inside the sphere.
        const float z = Random01() * 2.f - 1.f;
        const float around = Random01() * kTau;
        const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
        direction = Vector3(ring * std::cos(around), ring * std::sin(around), z);
        // The cube root spreads points evenly by volume: a draw of 0.125 lands at half the radius,
        // and the inner half-radius ball holds an eighth of the volume.
        position += direction * (radius * std::cbrt(Random01()));
        return;
    }
    // Cone: a point of the base disc; the direction leans outward with the point's distance
    // from the axis, up to the half-angle at the rim (a point at the centre picks its own lean).
    const float angle = glm::radians(std::clamp(shape.angle, 0.f, 90.f));
    const float around = Random01() * kTau;
    // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
    // radius.
    const float out = std::sqrt(Random01());
    const Vector3 radial(std::cos(around), std::sin(around), 0.f);
    position += radial * (radius * out);
    // With an angle of 25 degrees, a point halfway to the rim leans 12.5 degrees.
    const float lean = angle * (radius > 0.f ? out : Random01());
    direction = glm::normalize(Vector3(0, 0, 1) * std::cos(lean) + radial * std::sin(lean));
}

void ParticleSystem::Spawn(int count) {
    if (count <= 0 || main.startLifetime <= 0.f) return;
    const int room = std::max(0, main.maxParticles - static_cast<int>(_particles.size()));
    // What does not fit is dropped, not queued: with a limit of 1000 and 990 alive, a burst of 30
    // adds 10.
    count = std::min(count, room);
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Transform* t = transform();
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 start, direction;
        ShapeStart(start, direction);
        // In world space the transform is applied once, at birth, so later moves of the object
        // leave the particle's stored position alone.
        p.position = world && t ? t->TransformPoint(start) : start;
        p.velocity = (world && t ? t->TransformDirection(direction) : direction) * main.startSpeed;
        p.color = main.startColor;
        p.size = main.startSize;
        p.lifetime = main.startLifetime;
        _particles.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    if (dt > 0.f) {
        for (Particle& p : _particles) {
            p.age += dt;
            p.velocity.y -= kGravity * main.gravityModifier * dt;
            p.position += p.velocity * dt;
        }
        // Removing the dead before emission frees their room under maxParticles for this step's
        // new particles.
        std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    }

    if (_state == State::Playing && _emitting && dt > 0.f) {
        if (_delayLeft > 0.f) {
            _delayLeft -= dt;
            // Time left over once the delay ends goes to emission: 0.1 s of delay and a 0.25 s
            // step leave 0.15 s.
            dt = _delayLeft < 0.f ? -_delayLeft : 0.f;
            if (_delayLeft < 0.f) _delayLeft = 0.f;
        }
        const float duration = std::max(main.duration, kMinDuration);
        if (_burstsFired.size() != emission.bursts.size()) _burstsFired.assign(emission.bursts.size(), 0);
        while (dt > 0.f && _emitting) {
            // Cuts the step at the cycle's end: at 4.9 s of a 5 s loop, a 0.3 s step runs 0.1 s
            // here and 0.2 s in the next cycle.
            const float segment = std::min(dt, duration - _time);
            const float end = _time + segment;
            if (emission.enabled) {
                _emitAccumulator += std::max(0.f, emission.rateOverTime) * segment;
                const int whole = static_cast<int>(_emitAccumulator);
                // The fraction carries over so low rates still emit: 10 per second at 0.016 s adds
                // 0.16 a step, giving one particle on the seventh step with about 0.12 kept.
                _emitAccumulator -= static_cast<float>(whole);
                Spawn(whole);
                for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
                    const ParticleBurst& burst = emission.bursts[b];
                    // The floor makes each firing move the next moment forward; with an interval
                    // of 0, an endlessly repeating burst would never leave the loop below.
                    const float interval = std::max(burst.repeatInterval, 1e-3f);
                    // Fire every cycle whose moment falls inside this step (the end counts
                    // when the cycle ends here, so a burst at the duration is not lost).
                    for (;;) {
                        const int fired = _burstsFired[b];
                        if (burst.cycleCount > 0 && fired >= burst.cycleCount) break;
                        const float at = burst.time + interval * static_cast<float>(fired);
                        // The end is otherwise excluded, so a moment on the border of two steps
                        // fires once, in the later one.
                        const bool inside = at >= _time && (at < end || (end >= duration && at <= duration));
                        if (!inside) break;
                        Spawn(burst.count);
                        // Counted even when Spawn had no room, so a burst that met the particle
                        // limit is not retried.
                        ++_burstsFired[b];
                    }
                }
            }
            _time = end;
            dt -= segment;
            if (_time >= duration) {
                if (main.loop) {
                    _time = 0.f;
                    std::fill(_burstsFired.begin(), _burstsFired.end(), 0);
                } else {
                    _time = duration;
                    _emitting = false;
                }
            }
        }
    }

    // Ends a non-looping effect once its last particle is gone; the next Play then starts from the
    // beginning.
    if (_state == State::Playing && !_emitting && _particles.empty()) _state = State::Stopped;
}

} // namespace engine
