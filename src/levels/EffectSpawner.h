#pragma once
// Spawns a particle effect at its own place. Callers may replace the effect template in Info
// before each spawn. Pooling through the effect manager comes with the effects module; until
// then each spawn is a fresh copy of the template.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class ParticleSystem;
template <typename T, typename B> class TypeBuilder;
} // namespace engine

namespace qv {

struct EffectSpawnInfo {
    engine::Ref<engine::ParticleSystem> SourceEffect;
};

struct SpawnedEffect {
    // Empty when nothing was spawned.
    engine::Ref<engine::ParticleSystem> Effect;
};

class EffectSpawner : public engine::Behaviour {
public:
    EffectSpawnInfo Info;

    // Empty (with a logged error) when Info names no effect.
    SpawnedEffect Spawn();
};

} // namespace qv
