#pragma once
// The celebration particles of a finished level; the last one created is reachable from
// anywhere to be switched on and off.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class ParticleSystem;
class TypeRegistration;
} // namespace engine

namespace qv {

class CompleteParticles : public engine::Behaviour {
public:
    // Empty until one is created, and again once it is destroyed.
    static CompleteParticles* Instance() { return _instance.Get(); }

    void Awake() override;
    // Plays or stops the particles when they are set.
    void SetActiveParticles(bool isEnable);

    engine::Ref<engine::ParticleSystem> particle;

private:
    static engine::Ref<CompleteParticles> _instance;
    static const engine::TypeRegistration reflection;
};

} // namespace qv
