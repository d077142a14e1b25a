#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own copy of the shared mesh, made on first use (later calls return it),
    // so editing it leaves other users of the shared mesh alone. With no mesh, a new empty one.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { sharedMesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _instance;
};

} // namespace engine
