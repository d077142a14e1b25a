/*
 * Places a copy of a particle effect template at the spawner's own position and rotation, switches
 * it on and returns a reference to its particle system. Without a template it logs an error and
 * returns an empty result.
 */
#include "levels/EffectSpawner.h"

#include "platform/assets/Instantiate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/ParticleSystem.h"

namespace qv {

SpawnedEffect EffectSpawner::Spawn() {
    if (!Info.SourceEffect) {
        engine::Log::Error("EffectSpawner: '" + gameObject()->GetName() + "' has no effect to spawn");
        return {};
    }
    engine::Transform* place = transform();
    engine::GameObject* copy =
        engine::Instantiate(Info.SourceEffect->gameObject(), place->position(), place->rotation());
    // A failed copy gives the same empty result, so callers check one case.
    if (!copy) return {};
    // Effect templates are kept switched off so they never play where they are authored.
    copy->SetActive(true);
    return {engine::Ref<engine::ParticleSystem>(copy->GetComponent<engine::ParticleSystem>())};
}

QV_REFLECT_RECORD(EffectSpawnInfo).Field("SourceEffect", &EffectSpawnInfo::SourceEffect);
QV_REFLECT_TYPE(EffectSpawner, engine::Behaviour).Field("Info", &EffectSpawner::Info);

} // namespace qv
