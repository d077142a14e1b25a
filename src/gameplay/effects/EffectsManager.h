#pragma once
// Plays every particle effect of the game from pools: an instance is taken, placed, scaled and
// started, and goes back after its lifetime or when its owner returns it. Nothing is destroyed.
// Apart from the scene-placed effects it has lent out, it keeps no state.

#include <vector>

#include "core/singletons/Singleton.h"
#include "gameplay/effects/SpawnedEffect.h"

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

namespace qv {

class EffectsManager : public Singleton<EffectsManager> {
public:
    // None when the info has no source. A template is placed at spawnTransform and parented to
    // it; a scene-placed source plays where it stands, under its own parent.
    SpawnedEffect PlayEffect(const EffectSpawnInfo& info, engine::Transform* spawnTransform);
    // Gives the instance back at once, cancelling a pending return.
    void DestroyEffect(const SpawnedEffect& effect);

    // Where effects that keep their world size live: the game container's default spawn root,
    // else the default pool manager's own object.
    static engine::Transform* DefaultTransform();

    // Whether a scene-placed effect is playing in place for some handle right now.
    bool IsSceneSourceInUse(const engine::ParticleSystem* source) const;

private:
    friend class SpawnedEffect;
    void ReleaseSceneSource(const engine::ParticleSystem* source);

    // Scene-placed effects lent out to a handle; a second spawn meanwhile plays a copy.
    std::vector<engine::Ref<engine::ParticleSystem>> _sceneSourcesInUse;
};

// The short form used by most callers.
class EffectsUtils {
public:
    static SpawnedEffect Spawn(const EffectSpawnInfo& info, engine::Transform* spawnTransform) {
        return EffectsManager::Instance()->PlayEffect(info, spawnTransform);
    }
};

} // namespace qv
