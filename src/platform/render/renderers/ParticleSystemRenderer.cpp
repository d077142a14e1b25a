/*
 * Gives the box around the live particles and marks the draw as particles without a mesh, keeping
 * nothing between calls.
 */
#include "platform/render/renderers/ParticleSystemRenderer.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace engine {

Bounds ParticleSystemRenderer::localBounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return {};
    const bool world = system->main.simulationSpace == ParticleSystemSimulationSpace::World;
    Bounds box;
    bool first = true;
    for (const Particle& p : system->particles()) {
        // Particles simulated in world space are brought into the object's space, because
        // Renderer::bounds() applies the object's matrix to this box afterwards.
        const Vector3 local = world ? transform()->InverseTransformPoint(p.position) : p.position;
        if (first) box = {local, Vector3(0)};
        else box.Encapsulate(local);
        first = false;
    }
    return box;
}

RendererDrawData ParticleSystemRenderer::DrawData() const {
    RendererDrawData data;
    data.particles = true;
    return data;
}

} // namespace engine
