#pragma once
// A particle effect: particles are spawned by rate and bursts while the system emits, age on
// scaled or real time, and die at the end of their lifetime. A system that does not loop
// stops emitting after its duration and stops playing once its last particle has died, which
// is how pooled effects know they are done. The OpenGL driver draws live particles as
// camera-facing quads through the ParticleSystemRenderer on the same object.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"

namespace engine {

class RenderServer;
class ParticleSystemRenderer;

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
// Where new particles start and which way they fly: a sphere sends them every way from a
// point inside it, a cone along the system's forward axis within its angle from a point of its
// base disc.
enum class ParticleSystemShapeType { Sphere = 0, Cone = 1 };

struct ParticleBurst {
    float time = 0.f;  // seconds into the cycle
    int count = 1;
    int cycleCount = 1; // 0 repeats for as long as the system emits
    float repeatInterval = 0.01f;
};

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    Color color = Color::White();
    float size = 1.f;
    float age = 0.f;
    float lifetime = 1.f;
};

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        float startDelay = 0.f;
        float startLifetime = 5.f;
        float startSpeed = 5.f;
        float startSize = 1.f;
        Color startColor = Color::White();
        float gravityModifier = 0.f;
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;
        std::vector<ParticleBurst> bursts;
    };
    // Off: every particle starts at the system's centre and flies along its forward axis, so
    // a burst is one dot. On: start points and directions spread over the shape.
    struct ShapeModule {
        bool enabled = false;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.f;  // of the sphere, or of the cone's base disc
        float angle = 25.f;  // the cone's half-angle in degrees (0..90)
        Vector3 position{0}; // the shape's centre in the system's own space
    };

    ~ParticleSystem() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Editor fields.
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Spawns particles now, whether or not the system plays.
    void Emit(int count);
    // Advances the simulation by `seconds` (as a frame would, ignoring the time flags).
    void Simulate(float seconds, bool withChildren = true);

    // Started and neither stopped nor paused (a stopped system whose particles still live is
    // not playing). A non-looping system stops playing once it has emitted for its duration
    // and its last particle has died.
    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    // Not playing, not paused and without live particles.
    bool isStopped() const { return _state == State::Stopped && _particles.empty(); }
    bool isEmitting() const { return _state == State::Playing && _emitting; }
    // Playing, emitting or with live particles (children included when asked). Named apart
    // from Object::IsAlive, which says whether the component itself still exists.
    bool IsEffectAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Copies the live particles into `out` (resized to their number) and returns that number.
    int GetParticles(std::vector<Particle>& out) const {
        out.assign(_particles.begin(), _particles.end());
        return static_cast<int>(_particles.size());
    }
    // Writes back the first `count` particles of `in` over the live ones, in the same order;
    // particles that died meanwhile are not brought back.
    void SetParticles(const std::vector<Particle>& in, int count) {
        const size_t n = std::min({_particles.size(), in.size(), static_cast<size_t>(count < 0 ? 0 : count)});
        for (size_t i = 0; i < n; ++i) _particles[i] = in[i];
    }
    // Seconds into the current cycle.
    float time() const { return _time; }

    ParticleSystemRenderer* renderer() const;

    // One simulation step with the frame's time (called by the render server).
    void Step(float scaledDelta, float unscaledDelta);

private:
    friend class RenderServer;
    enum class State { Stopped, Playing, Paused };
    template <typename F> void ForSelfAndChildren(bool withChildren, F&& fn);
    void Advance(float dt);
    void Spawn(int count);

    std::vector<Particle> _particles;
    State _state = State::Stopped;
    bool _emitting = false;
    float _time = 0.f;        // seconds into the current cycle
    float _delayLeft = 0.f;
    float _emitAccumulator = 0.f;
    std::vector<int> _burstsFired; // per burst, how many of its cycles fired in this cycle
    RenderServer* _server = nullptr;
    // The shape's draws come from a generator of the system's own, so effects never move the
    // game's shared random sequence; each system starts from the next seed of a fixed series.
    std::uint32_t _random = NextSeed();
    static std::uint32_t NextSeed();
    float Random01();
    void ShapeStart(Vector3& position, Vector3& direction);
};

} // namespace engine
