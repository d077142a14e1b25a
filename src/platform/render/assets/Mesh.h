#pragma once
// Geometry: vertex positions with optional normals, texture coordinates and colours, and
// triangles as index triples. Built in code (vision cones, primitives) or loaded as content.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/render/RenderResources.h"

namespace engine {

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class Mesh : public Object {
public:
    Mesh() { SetName("Mesh"); }
    // A copy of every array and the bounds.
    explicit Mesh(const Mesh& source);

    const std::vector<Vector3>& vertices() const { return _vertices; }
    // Replacing the vertices keeps the triangles; attribute arrays of another length are
    // dropped, since they no longer describe these vertices. Bounds follow the new vertices.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return _uv; }
    void SetUVs(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return _colors; }
    void SetColors(std::vector<Color> colors);
    const std::vector<int>& triangles() const { return _triangles; }
    // Rejects (with a logged error, keeping the old list) a count that is not a multiple of
    // three or an index outside the vertices.
    bool SetTriangles(std::vector<int> triangles);
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) {
        _bounds = bounds;
        Touch();
    }
    void RecalculateBounds();
    // Area-weighted vertex normals from the triangles; vertices on no triangle point up.
    void RecalculateNormals();
    void Clear();
    // Keeps the vertex and index arrays' memory for a mesh rebuilt every few frames.
    void MarkDynamic() { _dynamic = true; }
    bool isDynamic() const { return _dynamic; }
    // Bumped on every change so a driver knows when to upload again.
    unsigned Version() const { return _version; }
    RenderHandle handle() const { return _handle.get(); }

    // The shared built-in mesh of a primitive (one unit across, centred on the origin; the
    // plane is 10 x 10 on XZ facing up, the quad 1 x 1 on XY facing -Z).
    static std::shared_ptr<Mesh> GetPrimitive(PrimitiveType type);
    // A new mesh of the primitive (for code that edits it).
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

private:
    void Touch() {
        ++_version;
        RenderResources::NoteChanged(_handle.get());
    }
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    Bounds _bounds;
    bool _dynamic = false;
    unsigned _version = 1;
    RenderResourceId _handle{RenderResourceKind::Mesh, this};
};

} // namespace engine
