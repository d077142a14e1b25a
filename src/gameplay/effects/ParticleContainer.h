#pragma once
// Remembers every particle system of an effect object and its children, so code that tints or
// restarts an effect does not search the hierarchy each time.

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class ParticleSystem;
class TypeRegistration;
} // namespace engine

namespace qv {

class ParticleContainer : public engine::Behaviour {
public:
    const std::vector<engine::Ref<engine::ParticleSystem>>& Particles() const { return _particles; }
    // Gathers the systems of this object and its children again (what the editor does on reset).
    void Reset();

    std::vector<engine::Ref<engine::ParticleSystem>> _particles;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
