#pragma once
// Plays its effect at its own place: hits, deaths, pickups, muzzle flashes, alarm lights. Callers
// may replace the info (or its source) before each spawn. A scene-placed source is hidden when
// the spawner wakes, and the source's pool can be preloaded.

#include "core/pools/PoolPreloadInfo.h"
#include "gameplay/effects/SpawnedEffect.h"
#include "platform/engine/objects/Component.h"

namespace engine {
class ParticleSystem;
class TypeRegistration;
} // namespace engine

namespace qv {

class EffectSpawner : public engine::Behaviour {
public:
    void Awake() override;

    // None (with a logged error) when Info names no effect.
    SpawnedEffect Spawn();
    // The same for button and animation bindings.
    void SpawnVoid() { Spawn(); }

    const qv::PoolPreloadInfo<engine::ParticleSystem>& PoolPreloadInfo() const { return _poolPreloadInfo; }

    EffectSpawnInfo Info;
    qv::PoolPreloadInfo<engine::ParticleSystem> _poolPreloadInfo;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
