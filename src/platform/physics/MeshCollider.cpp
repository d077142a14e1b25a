/*
 * Builds one of two Bullet shapes from the vertex and index lists: a convex hull, or a triangle
 * mesh that keeps pointing at data held in _mesh. SetMesh only stores new lists and marks the
 * change; CreateShape does the work, with the scale baked into the points. It returns null when
 * there are no vertices or, for a triangle mesh, no usable triangles.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/engine/basics/Log.h"
#include "platform/physics/BulletConvert.h"

namespace engine {

MeshCollider::MeshCollider() = default;
// The shape refers to the triangle data: drop it (through the server) before the data.
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    MarkMeshChanged();
}

Collider::ShapeKey MeshCollider::GetShapeKey() const {
    // _revision can set apart two meshes whose vertex and index counts are equal.
    return {static_cast<float>(vertices.size()), static_cast<float>(triangles.size()), static_cast<float>(_revision),
            convex ? 1.f : 0.f, center->x, center->y, center->z};
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
    if (vertices.empty()) {
        Log::Warning("MeshCollider on '" + GetName() + "' has no vertices; it collides with nothing");
        return nullptr;
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, so it runs once after the last point and not
        // for each point.
        for (const Vector3& v : vertices) hull->addPoint(bt::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(vertices.size());
    int skipped = 0;
    // An incomplete last triple is left out: 7 indices give triangles starting at 0 and 3 only.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        mesh->addTriangle(bt::ToBt(vertices[a] * scale), bt::ToBt(vertices[b] * scale), bt::ToBt(vertices[c] * scale));
    }
    if (skipped) Log::Error("MeshCollider on '" + GetName() + "': " + std::to_string(skipped) +
                            " triangles with vertex indices out of range were skipped");
    if (mesh->getNumTriangles() == 0) {
        Log::Warning("MeshCollider on '" + GetName() + "' has no triangles; it collides with nothing");
        return nullptr;
    }
    // The shape keeps a pointer to the mesh without owning it, so the mesh has to outlive this
    // call as a member.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // Rebuilding the shape means the old one is gone already (the server drops it first).
    _mesh = std::move(mesh);
    return shape;
}

} // namespace engine
