/*
 * Takes ragdolls from the shared pool and gives them back to it. Spawning settles the place and
 * parent first, then fetches the instance and switches it on; skin, pose and impulse are left to
 * the caller. DefaultTransform supplies the fallback place both to callers and to SpawnRagdoll
 * itself.
 */
#include "gameplay/characters/ragdoll/CharacterRagdollManager.h"

#include "core/pools/PoolUtils.h"
#include "core/state/GameContainer.h"
#include "gameplay/characters/ragdoll/CharacterRagdoll.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

CharacterRagdoll* CharacterRagdollManager::SpawnRagdoll(CharacterRagdoll* ragdollTemplate,
                                                        engine::Transform* spawnTransform) {
    if (!ragdollTemplate) {
        engine::Log::Warning("Can't find ragdoll");
        return nullptr;
    }
    CharacterRagdoll* ragdoll = nullptr;
    if (engine::Transform* parent = ragdollTemplate->transform()->parent()) {
        ragdoll = PoolUtils::GetFromPool(ragdollTemplate, ragdollTemplate->transform()->position(),
                                         ragdollTemplate->transform()->rotation(), parent);
    } else {
        // A null spawn transform is replaced here because its position and rotation are read next.
        if (!spawnTransform) spawnTransform = DefaultTransform();
        ragdoll = PoolUtils::GetFromPool(ragdollTemplate, spawnTransform->position(), spawnTransform->rotation(),
                                         spawnTransform);
    }
    // Templates are kept switched off so that they never fall where they are authored.
    if (ragdoll) ragdoll->gameObject()->SetActive(true);
    // This is null when the pool gave nothing, so callers must check it.
    return ragdoll;
}

engine::Transform* CharacterRagdollManager::DefaultTransform() {
    // Read only when the container exists: between levels and in tools there is none.
    if (GameContainer::HasInstance())
        if (GameContainer* container = GameContainer::Instance())
            if (engine::Transform* root = container->DefaultSpawnObjectsRoot()) return root;
    // Reached when there is no container or it has no root set.
    return transform();
}

// Static, so a ragdoll can return itself without asking for the manager. Null is ignored.
void CharacterRagdollManager::DestroyRagdollPermanently(CharacterRagdoll* ragdoll) {
    if (ragdoll) PoolUtils::ReturnObject(ragdoll);
}

QV_REFLECT_TYPE(CharacterRagdollManager, engine::Behaviour);

} // namespace qv
