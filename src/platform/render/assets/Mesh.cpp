/*
 * Keeps a mesh's vertex, attribute and index arrays consistent and builds the six primitive
 * shapes. Vertices come first: SetTriangles checks indices against them, and SetVertices drops
 * what no longer fits. The primitives are collected in a Builder by Lathe, Disc or direct loops,
 * and Build then passes the arrays through the same public setters. Triangles wind so that cross(b
 * - a, c - a) points out of the front, a rule shared by RecalculateNormals and the shapes.
 */
#include "platform/render/assets/Mesh.h"

#include <array>

#include "platform/engine/basics/Log.h"

namespace engine {

// The version and render handle keep their fresh defaults, so the copy is a separate resource
// whose later edits leave the source alone.
Mesh::Mesh(const Mesh& source) : Object() {
    SetName(source.GetName());
    _vertices = source._vertices;
    _normals = source._normals;
    _uv = source._uv;
    _colors = source._colors;
    _triangles = source._triangles;
    _bounds = source._bounds;
    _dynamic = source._dynamic;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // The old count must be taken before the move replaces the array. With an equal count the
    // attributes and triangles still fit and are kept as they are.
    const bool sameCount = vertices.size() == _vertices.size();
    _vertices = std::move(vertices);
    if (!sameCount) {
        if (_normals.size() != _vertices.size()) _normals.clear();
        if (_uv.size() != _vertices.size()) _uv.clear();
        if (_colors.size() != _vertices.size()) _colors.clear();
        // Indices that point past the new vertices would read outside them when drawn.
        for (int index : _triangles)
            if (index >= static_cast<int>(_vertices.size())) {
                Log::Error("Mesh '" + GetName() + "': triangles refer to removed vertices and were dropped");
                // One bad index drops the whole list. Going from 4 vertices to 3 with triangles 0
                // 1 2, 0 2 3 meets index 3 and leaves no triangles; going from 4 to 5 keeps both.
                _triangles.clear();
                break;
            }
    }
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    _uv = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    Touch();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + GetName() + "': triangle index count " + std::to_string(triangles.size()) +
                   " is not a multiple of 3");
        return false;
    }
    // All indices are checked before the list is replaced, so a refusal leaves the mesh and its
    // version untouched. On a mesh without vertices only an empty list passes.
    for (int index : triangles)
        if (index < 0 || index >= static_cast<int>(_vertices.size())) {
            Log::Error("Mesh '" + GetName() + "': triangle index " + std::to_string(index) + " is outside the " +
                       std::to_string(_vertices.size()) + " vertices");
            return false;
        }
    _triangles = std::move(triangles);
    Touch();
    return true;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from the first vertex rather than from zero keeps the origin out of a box that does
    // not contain it. An x range of -1 to 3 gives centre 1 and extent 2.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds.center = (lo + hi) * 0.5f;
    _bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size(), Vector3(0));
    // The indices need no check here, since SetTriangles and SetVertices keep them inside the
    // vertices.
    for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const int a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        // Clockwise winding seen from the front, as in a left-handed space.
        const Vector3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, which
        // is what weights the sum. For (0,0,0), (0,0,1), (1,0,0) it is (0,1,0), so the front faces
        // up.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // Normalising a near-zero sum would divide by about zero. Such sums come from unused vertices,
    // from triangles without area, or from faces that cancel out.
    for (Vector3& n : normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : math::Up();
    _normals = std::move(normals);
    Touch();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _triangles.clear();
    _bounds = {};
    Touch();
}

namespace {

// Collects one shape. The arrays v, n and uv grow together in Add, so the index it returns is
// valid in all three; t holds index triples.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    int Add(Vector3 p, Vector3 normal, Vector2 coord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(coord);
        return static_cast<int>(v.size()) - 1;
    }
    void Tri(int a, int b, int c) { t.insert(t.end(), {a, b, c}); }
    // A quad a-b-c-d listed clockwise as seen from its front.
    void Quad(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// A grid on a surface of revolution: rings from bottom to top, each a circle of `segments`.
void Lathe(Builder& b, const std::vector<std::pair<float, float>>& profile /* (radius, y) */,
           const std::vector<Vector3>& profileNormals, int segments) {
    // Indices are counted from here, so a lathe can be added to a builder that already holds
    // vertices. The profile needs at least two points, because the v coordinate divides by rings -
    // 1.
    const int base = static_cast<int>(b.v.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            // The last vertex of a ring repeats the first one's position with u = 1 instead of 0,
            // so the texture does not run backwards across the seam. 24 segments therefore give 25
            // vertices per ring.
            const float a = 2.f * 3.14159265f * s / segments;
            const float c = std::cos(a), si = std::sin(a);
            const auto [radius, y] = profile[r];
            const Vector3 pn = profileNormals[r];
            // Turning the profile's normal about Y spreads its x part over x and z. The tiny
            // offset keeps normalize from dividing by zero should that vector be zero.
            b.Add({radius * c, y, radius * si}, glm::normalize(Vector3(pn.x * c, pn.y, pn.x * si) + Vector3(1e-9f)),
                  {static_cast<float>(s) / segments, static_cast<float>(r) / (rings - 1)});
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // i0 and i1 lie on the lower ring, j0 and j1 above them. With 24 segments, r = 1 and s
            // = 2 give i0 = 27 and j0 = 52, so the quad is 27, 52, 53, 28 and faces outwards.
            const int i0 = base + r * (segments + 1) + s, i1 = i0 + 1;
            const int j0 = i0 + segments + 1, j1 = j0 + 1;
            b.Quad(i0, j0, j1, i1);
        }
}

// The outline a lathe turns: points (radius, y) of circle arcs of radius 0.5 with their normals.
struct Profile {
    std::vector<std::pair<float, float>> points;
    std::vector<Vector3> normals;
    void Arc(float fromAngle, float toAngle, int steps, float centreY) {
        for (int i = 0; i <= steps; ++i) {
            // The angle starts at the outward horizontal, so -pi/2 is the bottom and pi/2 the top.
            // Both ends are included: 8 steps add 9 points.
            const float phi = fromAngle + (toAngle - fromAngle) * i / steps;
            points.push_back({0.5f * std::cos(phi), centreY + 0.5f * std::sin(phi)});
            normals.push_back({std::cos(phi), std::sin(phi), 0});
        }
    }
};

// A cap has its own rim vertices with a vertical normal; sharing those of the side wall would
// shade the sharp edge as if it were round.
void Disc(Builder& b, float y, float radius, bool up, int segments) {
    const Vector3 normal = up ? math::Up() : -math::Up();
    const int centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const int first = static_cast<int>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * 3.14159265f * s / segments;
        b.Add({radius * std::cos(a), y, radius * std::sin(a)}, normal,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The rim runs from +X towards +Z, which is counter-clockwise seen from above, so the upward
    // cap takes its rim corners in reverse.
    for (int s = 0; s < segments; ++s) up ? b.Tri(centre, first + s + 1, first + s) : b.Tri(centre, first + s, first + s + 1);
}

std::shared_ptr<Mesh> Build(PrimitiveType type) {
    Builder b;
    constexpr int kSegments = 24;
    constexpr float kPi = 3.14159265f;
    switch (type) {
    case PrimitiveType::Cube: {
        const std::array<Vector3, 6> normals{Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                             Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
        // Each face gets four vertices of its own, 24 in all, because a cube corner needs three
        // different normals. The top and bottom faces span from X, as the cross product of up with
        // their normal would be zero.
        for (const Vector3& n : normals) {
            // Two axes spanning the face; the winding is fixed below so the front faces outwards.
            const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : glm::cross(math::Up(), n);
            const Vector3 w = glm::cross(n, u);
            const Vector3 c = n * 0.5f;
            const int a = b.Add(c - u * 0.5f - w * 0.5f, n, {0, 0});
            const int bb = b.Add(c - u * 0.5f + w * 0.5f, n, {0, 1});
            const int cc = b.Add(c + u * 0.5f + w * 0.5f, n, {1, 1});
            const int d = b.Add(c + u * 0.5f - w * 0.5f, n, {1, 0});
            // A positive product means a, bb, cc already turn clockwise seen from outside. For the
            // +X face u is -Z and w is +Y, the product is negative, and the reverse order is used.
            if (glm::dot(glm::cross(b.v[bb] - b.v[a], b.v[cc] - b.v[a]), n) > 0) b.Quad(a, bb, cc, d);
            else b.Quad(a, d, cc, bb);
        }
        break;
    }
    case PrimitiveType::Sphere: {
        Profile profile;
        // At both poles a ring shrinks to a point, so one triangle of each quad there has no area.
        // The sphere has 17 rings of 25 vertices.
        profile.Arc(-kPi / 2, kPi / 2, 16, 0.f);
        Lathe(b, profile.points, profile.normals, kSegments);
        break;
    }
    case PrimitiveType::Capsule: {
        // Radius 0.5, height 2: two hemispheres joined by a cylinder of height 1.
        Profile profile;
        // The first arc ends at (0.5, -0.5) and the second starts at (0.5, 0.5), both with the
        // normal pointing straight out. Lathe joins neighbouring rings, so the cylinder between
        // the hemispheres needs no points of its own.
        profile.Arc(-kPi / 2, 0.f, 8, -0.5f);
        profile.Arc(0.f, kPi / 2, 8, 0.5f);
        Lathe(b, profile.points, profile.normals, kSegments);
        break;
    }
    case PrimitiveType::Cylinder:
        // Radius 0.5, height 2, with flat caps.
        Lathe(b, {{0.5f, -1.f}, {0.5f, 1.f}}, {Vector3(1, 0, 0), Vector3(1, 0, 0)}, kSegments);
        Disc(b, 1.f, 0.5f, true, kSegments);
        Disc(b, -1.f, 0.5f, false, kSegments);
        break;
    case PrimitiveType::Plane: {
        constexpr int kCells = 10;
        for (int z = 0; z <= kCells; ++z)
            for (int x = 0; x <= kCells; ++x)
                b.Add({x - 5.f, 0, z - 5.f}, math::Up(), {x / float(kCells), z / float(kCells)});
        for (int z = 0; z < kCells; ++z)
            for (int x = 0; x < kCells; ++x) {
                // A row holds 11 vertices. The cell x = 2, z = 1 starts at 13 and becomes the quad
                // 13, 24, 25, 14, facing up.
                const int i = z * (kCells + 1) + x;
                b.Quad(i, i + kCells + 1, i + kCells + 2, i + 1);
            }
        break;
    }
    case PrimitiveType::Quad: {
        const Vector3 n(0, 0, -1);
        const int a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
        const int bb = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
        const int c = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
        const int d = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
        b.Quad(a, bb, c, d);
        break;
    }
    }
    auto mesh = std::make_shared<Mesh>();
    // The names follow the values of PrimitiveType, not the order of the switch above.
    static const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    mesh->SetName(names[static_cast<int>(type)]);
    // The vertices must go in first: SetTriangles would refuse each index on an empty mesh, and
    // SetVertices would clear attributes set before it.
    mesh->SetVertices(std::move(b.v));
    mesh->SetNormals(std::move(b.n));
    mesh->SetUVs(std::move(b.uv));
    mesh->SetTriangles(std::move(b.t));
    return mesh;
}

} // namespace

// Built on first use and then held by the cache, so every caller gets the same object and an edit
// shows wherever it is used. MeshReference recognises built-in meshes by this identity.
std::shared_ptr<Mesh> Mesh::GetPrimitive(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    auto& slot = cache[static_cast<int>(type)];
    if (!slot) slot = Build(type);
    return slot;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) { return Build(type); }

} // namespace engine
