#pragma once
// Draws the live particles of the ParticleSystem on the same object as camera-facing quads,
// with its material and sorting.

#include "platform/render/renderers/Renderer.h"

namespace engine {

enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3, Mesh = 4 };

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    float maxParticleSize = 0.5f;

    // Around the live particles (relative to the object).
    Bounds localBounds() const override;
    RendererDrawData DrawData() const override;
};

} // namespace engine
