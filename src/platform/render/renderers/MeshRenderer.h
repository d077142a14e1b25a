#pragma once
// Draws the mesh of the object's MeshFilter with its materials (one per sub-mesh slot).

#include <string>

#include "platform/render/assets/Mesh.h"
#include "platform/render/renderers/Renderer.h"

namespace engine {

class GameObject;
class MeshFilter;

class MeshRenderer : public Renderer {
public:
    Bounds localBounds() const override;
    RendererDrawData DrawData() const override;
    // The filter tells this renderer when its mesh changes or it is destroyed.
    bool DrawDataPushed() const override { return true; }

private:
    // Found once instead of every frame; looked up again once it reads empty.
    mutable Ref<MeshFilter> _filter;
};

// A new object showing a built-in primitive: a MeshFilter with the shared primitive mesh and a
// MeshRenderer with the default material. Colliders are the physics server's to add.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = {});

} // namespace engine
