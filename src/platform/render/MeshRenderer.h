#pragma once
// Draws the mesh of the object's MeshFilter with its materials (one per sub-mesh slot).

#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Bounds localBounds() const override;
};

} // namespace engine
