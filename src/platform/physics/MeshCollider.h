#pragma once
// A collider from triangles in the object's space. Convex meshes use the hull of the
// vertices and may be part of a moving body or a trigger; concave ones are for static or
// kinematic geometry. Call MarkMeshChanged after editing the arrays in place.

#include <vector>

#include "platform/physics/Collider.h"

class btTriangleMesh;

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    std::vector<Vector3> vertices;
    std::vector<int> triangles; // three vertex indices per triangle
    bool convex = false;

    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
    void MarkMeshChanged() { ++_revision; }

    ShapeKey GetShapeKey() const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    bool CanBeDynamic() const override { return convex; }

private:
    int _revision = 0;
    mutable std::unique_ptr<btTriangleMesh> _mesh; // triangles the concave shape points into
};

} // namespace engine
