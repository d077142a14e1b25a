#pragma once
// An effect object that can restart all of its particle systems at once (a replayed sparkle, a
// looping aura switched back on).

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class ParticleSystem;
class TypeRegistration;
} // namespace engine

namespace qv {

class Effect : public engine::Behaviour {
public:
    // Refills the list with the systems of this object and its children.
    void ReloadParticleSystems();
    // Stops and restarts each listed system together with its children.
    void Replay();

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
