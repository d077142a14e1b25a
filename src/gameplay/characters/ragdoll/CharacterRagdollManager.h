#pragma once
// Hands ragdolls out of the default pool, keyed by template name.

#include "core/singletons/Singleton.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Transform;
}

namespace qv {

class CharacterRagdoll;

class CharacterRagdollManager : public SingletonComponent<CharacterRagdollManager> {
public:
    // Null template: a warning and null. A template without a parent comes from the pool at the
    // spawn transform, under it; a template placed in a scene keeps its own place and parent.
    CharacterRagdoll* SpawnRagdoll(CharacterRagdoll* ragdollTemplate, engine::Transform* spawnTransform);
    // The game container's default spawn root, else the manager's own transform.
    engine::Transform* DefaultTransform();
    static void DestroyRagdollPermanently(CharacterRagdoll* ragdoll);
};

} // namespace qv
