/*
 * Plays the asset's effect through EffectsManager and then overrides the pose it was given. An
 * asset with no source effect yields an empty handle before the manager is asked.
 */
#include "gameplay/effects/ScriptableEffectSpawner.h"

#include "core/pools/PoolUtils.h"
#include "gameplay/effects/EffectsManager.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

SpawnedEffect ScriptableEffectSpawner::Spawn(engine::Vector3 position, engine::Quaternion rotation,
                                             engine::Transform* transform) {
    if (!_spawnInfo.SourceEffect) return {};
    if (!transform) transform = PoolUtils::DefaultSpawnRoot();
    SpawnedEffect effect = EffectsManager::Instance()->PlayEffect(_spawnInfo, transform);
    // The pose is set last because PlayEffect places the instance from the transform or the
    // scene-placed source. An empty handle has no instance to move.
    if (engine::ParticleSystem* instance = effect.Effect.Get())
        instance->transform()->SetPositionAndRotation(position, rotation);
    return effect;
}

const engine::TypeRegistration ScriptableEffectSpawner::reflection =
    engine::TypeBuilder<ScriptableEffectSpawner, engine::ScriptableObject>().Field(
        "_spawnInfo", &ScriptableEffectSpawner::_spawnInfo);

} // namespace qv
