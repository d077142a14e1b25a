#pragma once
// Draws a mesh deformed by a skeleton: the bone transforms in the mesh's bind order, the root
// bone that carries its bounds, and the bounds themselves (set from content or copied from
// another renderer when skins swap meshes).

#include <memory>
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/renderers/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    // Bounds relative to the root bone (or this object without one). Zero-size bounds mean
    // "take the mesh's own bounds".
    Bounds skinnedBounds;
    bool updateWhenOffscreen = false;

    Bounds localBounds() const override;
    void SetLocalBounds(const Bounds& bounds) { skinnedBounds = bounds; }
    // World bounds follow the root bone when there is one.
    Bounds bounds() const override;
    // Drawn rigidly with this object's transform: the crowd's characters are built of parts.
    RendererDrawData DrawData() const override;
};

} // namespace engine
