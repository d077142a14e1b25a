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
    engine::ParticleSystem* effect =
        engine::Instantiate(Info.SourceEffect.Get(), place->position(), place->rotation());
    if (effect) effect->gameObject()->SetActive(true);
    return {engine::Ref<engine::ParticleSystem>(effect)};
}

QV_REFLECT_RECORD(EffectSpawnInfo).Field("SourceEffect", &EffectSpawnInfo::SourceEffect);
QV_REFLECT_TYPE(EffectSpawner, engine::Behaviour).Field("Info", &EffectSpawner::Info);

} // namespace qv
