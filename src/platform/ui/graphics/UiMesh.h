#pragma once
// The triangles a graphic draws, in its rect transform's local space (canvas units), with
// texture coordinates and colours. Graphics fill one in PopulateMesh; the canvas drawing pass
// moves it to screen pixels.

#include <cstdint>
#include <vector>

#include "platform/engine/basics/Math.h"

namespace engine {

struct UiMesh {
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t AddVertex(Vector2 position, Vector2 uv, const Color& color) {
        vertices.push_back({position, uv, color});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // An axis-aligned rectangle with the matching rectangle of texture coordinates.
    void AddRect(const Rect& r, const Rect& uv, const Color& color) {
        if (r.width <= 0 || r.height <= 0) return;
        const std::uint32_t a = AddVertex({r.x, r.y}, {uv.x, uv.y}, color);
        const std::uint32_t b = AddVertex({r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, color);
        const std::uint32_t c = AddVertex({r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, color);
        const std::uint32_t d = AddVertex({r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, color);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
};

} // namespace engine
