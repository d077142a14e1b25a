#pragma once
// The handle of one playing effect instance. Copies share one state, so whichever copy returns
// the instance, it goes back to its pool exactly once; a default-made handle is "none".
// The handle holds the instance weakly: an instance destroyed meanwhile makes returns no-ops.

#include <memory>

#include "gameplay/effects/EffectSpawnInfo.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace qv {

class ParticleContainer;

class SpawnedEffect {
public:
    // How the instance goes back when the handle finishes.
    enum class ReturnKind {
        Pool,          // to the pool named in the spawn info
        HideInPlace,   // a scene-placed effect played in place: stopped and hidden under its parent
    };

    SpawnedEffect() = default;
    SpawnedEffect(engine::ParticleSystem* effect, const EffectSpawnInfo& info, ReturnKind kind);

    // The playing instance; callers may move or re-parent it at once.
    engine::Ref<engine::ParticleSystem> Effect;

    explicit operator bool() const { return static_cast<bool>(_state); }
    qv::ParticleContainer* ParticleContainer() const;
    const EffectSpawnInfo& SpawnInfo() const;
    bool IsDestroyed() const { return !_state || _state->isDestroyed; }
    bool HasPendingDestroy() const;

    // Return after the info's lifetime, after `delay` seconds (real ones when the info is
    // unscaled), or now. With shouldStopEffect the particles stop emitting first.
    void DestroyEffect(bool shouldStopEffect = false);
    void DestroyEffect(float delay, bool shouldStopEffect);
    void DestroyEffectImmediate(bool shouldStopEffect = false);
    // Drops a pending return.
    void CancelDestroy();

    // Both handles stand for the same playing instance.
    bool SameAs(const SpawnedEffect& other) const { return _state && _state == other._state; }

private:
    friend class EffectsManager;
    struct State {
        engine::Ref<engine::ParticleSystem> effect;
        engine::Ref<qv::ParticleContainer> particleContainer;
        engine::RoutineHandle destroyRoutine;
        EffectSpawnInfo spawnInfo;
        ReturnKind kind = ReturnKind::Pool;
        bool isDestroyed = false;
    };
    static void Finish(const std::shared_ptr<State>& state);
    static void GiveBack(State& state);
    static void StopPending(State& state);

    std::shared_ptr<State> _state;
};

} // namespace qv
