#pragma once
// The join effect holder on every crowd-capable character: plays the effect when the character
// joins the crowd or is lost from it.

#include "gameplay/crowd/CharacterSelectionInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
class ParticleSystem;
struct TypeRegistration;
} // namespace engine

namespace qv {

class EffectSpawner;

class TextAboveObject : public engine::Behaviour {
public:
    void Initialize() {}
    void Dispose() {}
    void SetActive(bool) {}
    // Spawns the join effect at scale one; the info is not read.
    void PlaySelectionEffect(const CharacterSelectionInfo& info);

    // Editor data.
    engine::Ref<EffectSpawner> _joinEffect;
    engine::Ref<engine::ParticleSystem> _selectionEffect;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
