/*
 * Rebuilds a graphic's mesh with shifted, recoloured copies of its triangles ahead of the
 * originals. Each ModifyMesh limits the distance, turns it into offsets and hands them to one
 * shared routine, which replaces the mesh.
 */
#include "platform/ui/graphics/Shadow.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 Shadow::ClampedDistance() const {
    // A NaN or infinite component becomes 0, as clamping alone would let NaN through to the
    // vertices.
    const auto clamp = [](float v) { return std::isfinite(v) ? std::clamp(v, -MaxEffectDistance, MaxEffectDistance) : 0.f; };
    return {clamp(effectDistance.x), clamp(effectDistance.y)};
}

void Shadow::AddCopiesBehind(UiMesh& mesh, const Vector2* offsets, int count) const {
    if (mesh.vertices.empty() || mesh.indices.empty() || count <= 0) return;
    const std::size_t vertexCount = mesh.vertices.size();
    const std::size_t indexCount = mesh.indices.size();
    UiMesh out;
    out.vertices.reserve(vertexCount * (count + 1));
    out.indices.reserve(indexCount * (count + 1));
    // Triangles are drawn in index order: the copies come first so the graphic covers them.
    for (int c = 0; c < count; ++c) {
        // Indices count from the start of their own copy: with 4 vertices, index 2 becomes 6 in
        // the second copy.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (const UiMesh::Vertex& v : mesh.vertices) {
            Color color = effectColor;
            if (useGraphicAlpha) color.a *= v.color.a;
            out.vertices.push_back({v.position + offsets[c], v.uv, color});
        }
        for (std::uint32_t i : mesh.indices) out.indices.push_back(base + i);
    }
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (std::uint32_t i : mesh.indices) out.indices.push_back(base + i);
    mesh = std::move(out);
}

void Shadow::ModifyMesh(UiMesh& mesh) const {
    const Vector2 offset = ClampedDistance();
    AddCopiesBehind(mesh, &offset, 1);
}

void Outline::ModifyMesh(UiMesh& mesh) const {
    const Vector2 d = ClampedDistance();
    // A distance of (1, -1) gives (1, -1), (1, 1), (-1, -1) and (-1, 1); the mesh ends up five
    // times as large.
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    AddCopiesBehind(mesh, offsets, 4);
}

} // namespace engine
