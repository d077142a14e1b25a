#pragma once
// An effect described in a configuration asset, for code that plays it at a point rather than
// at a spawner placed in the scene.

#include "gameplay/effects/SpawnedEffect.h"
#include "platform/assets/Asset.h"
#include "platform/engine/basics/Math.h"

namespace engine {
class Transform;
class TypeRegistration;
} // namespace engine

namespace qv {

class ScriptableEffectSpawner : public engine::ScriptableObject {
public:
    const EffectSpawnInfo& SpawnInfo() const { return _spawnInfo; }
    // Played under `transform` (the default spawn root when empty), then moved to the pose.
    SpawnedEffect Spawn(engine::Vector3 position, engine::Quaternion rotation, engine::Transform* transform);

    EffectSpawnInfo _spawnInfo;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
