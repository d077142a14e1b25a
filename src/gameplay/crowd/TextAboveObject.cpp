/*
 * Plays a character's join effect by asking its EffectSpawner for an instance and then setting
 * that instance's scale.
 */
#include "gameplay/crowd/TextAboveObject.h"

#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

void TextAboveObject::PlaySelectionEffect(const CharacterSelectionInfo&) {
    EffectSpawner* spawner = _joinEffect.Get();
    // A character without a spawner simply shows no effect.
    if (!spawner) return;
    SpawnedEffect spawned = spawner->Spawn();
    // The spawn result may hold no effect, hence the check. Setting the scale afterwards replaces
    // whatever local scale the spawned object had.
    if (engine::ParticleSystem* effect = spawned.Effect.Get()) effect->transform()->SetLocalScale(engine::Vector3(1));
}

QV_REFLECT_RECORD(CharacterSelectionInfo).Field("EffectTime", &CharacterSelectionInfo::EffectTime);

const engine::TypeRegistration TextAboveObject::reflection =
    engine::TypeBuilder<TextAboveObject, engine::Behaviour>()
        .Field("_joinEffect", &TextAboveObject::_joinEffect)
        .Field("_selectionEffect", &TextAboveObject::_selectionEffect);

} // namespace qv
