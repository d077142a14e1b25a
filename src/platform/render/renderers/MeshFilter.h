#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/render/assets/Mesh.h"
#include "platform/reflect/Tracked.h"

namespace engine {

class MeshFilter : public Component, public TrackedOwner {
public:
    // Assigning tells the object's MeshRenderer.
    Tracked<std::shared_ptr<Mesh>> sharedMesh{this};

    // This filter's own copy of the shared mesh, made on first use (later calls return it),
    // so editing it leaves other users of the shared mesh alone. With no mesh, a new empty one.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { sharedMesh = std::move(mesh); }

    void FieldChanged() override;
    void OnDestroy() override { FieldChanged(); }

protected:
    // Destroyed, the renderer draws nothing at once (it is told now, not at the end of the frame).
    void OnObjectNotice(Notice notice) override {
        if (notice == Notice::Destroyed) FieldChanged();
    }

private:
    std::shared_ptr<Mesh> _instance;
};

} // namespace engine
