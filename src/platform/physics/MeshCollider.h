#pragma once
// A collider from triangles in the object's space. Convex meshes use the hull of the
// vertices and may be part of a moving body or a trigger; concave ones are for static or
// kinematic geometry. Assigning the arrays (or SetMesh) rebuilds the shape at the next step.

#include <vector>

#include "platform/physics/Collider.h"

class btTriangleMesh;

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    Tracked<std::vector<Vector3>> vertices{this};
    Tracked<std::vector<int>> triangles{this}; // three vertex indices per triangle
    Tracked<bool> convex{this, false};

    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
    void MarkMeshChanged() {
        ++_revision;
        FieldChanged();
    }

    ShapeKey GetShapeKey() const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    bool CanBeDynamic() const override { return convex; }

private:
    int _revision = 0;
    mutable std::unique_ptr<btTriangleMesh> _mesh; // triangles the concave shape points into
};

} // namespace engine
