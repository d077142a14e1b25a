/*
 * Caches the particle systems that the engine's hierarchy search finds from this object. Reset
 * replaces the old list, so a second call adds no duplicates, and systems added later are missing
 * until it runs again.
 */
#include "gameplay/effects/ParticleContainer.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

void ParticleContainer::Reset() {
    _particles.clear();
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        _particles.emplace_back(system);
}

const engine::TypeRegistration ParticleContainer::reflection =
    engine::TypeBuilder<ParticleContainer, engine::Behaviour>().Field("_particles", &ParticleContainer::_particles);

} // namespace qv
