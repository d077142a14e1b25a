/*
 * Restarts a stored list of particle systems; the list comes from registered data or from
 * ReloadParticleSystems, and Replay only reads it.
 */
#include "gameplay/effects/Effect.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

void Effect::ReloadParticleSystems() {
    // Cleared first, so a repeated reload does not list a system twice.
    particleSystems.clear();
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        particleSystems.emplace_back(system);
}

void Effect::Replay() {
    for (const auto& ref : particleSystems)
        if (engine::ParticleSystem* system = ref.Get()) {
            // Clearing removes particles still alive from the last run, so the replay starts
            // empty.
            system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            system->Play(true);
        }
}

const engine::TypeRegistration Effect::reflection =
    engine::TypeBuilder<Effect, engine::Behaviour>().Field("particleSystems", &Effect::particleSystems);

} // namespace qv
