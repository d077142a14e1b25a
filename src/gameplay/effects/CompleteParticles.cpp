/*
 * Lets other code switch one set of particles on and off through a static reference to the latest
 * instance.
 */
#include "gameplay/effects/CompleteParticles.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

engine::Ref<CompleteParticles> CompleteParticles::_instance;

// A later instance replaces an earlier one, and the earlier one does not return when the later is
// destroyed.
void CompleteParticles::Awake() { _instance = this; }

void CompleteParticles::SetActiveParticles(bool isEnable) {
    engine::ParticleSystem* system = particle.Get();
    if (!system) return;
    if (isEnable)
        system->Play(true);
    else
        system->Stop(true);
}

const engine::TypeRegistration CompleteParticles::reflection =
    engine::TypeBuilder<CompleteParticles, engine::Behaviour>().Field("particle", &CompleteParticles::particle);

} // namespace qv
