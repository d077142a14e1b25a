/*
 * Turns a sprite into a four-vertex quad kept between draws. DrawData refills the quad only when
 * its key differs from the last one; texture and colour are read on each call, so they need no
 * place in the key.
 */
#include "platform/render/renderers/SpriteRenderer.h"

#include <utility>

namespace engine {

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    const Vector2 size = sprite->WorldSize();
    // Puts the pivot at the object's origin: pivot (0, 0) with size (2, 1) gives centre (1, 0.5).
    const Vector2 centre = (Vector2(0.5f) - sprite->pivot) * size;
    return {{centre.x, centre.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
}

RendererDrawData SpriteRenderer::DrawData() const {
    RendererDrawData data;
    if (!sprite) return data;
    const QuadKey key{sprite.get(), sprite->rect, sprite->pivot, sprite->pixelsPerUnit, flipX, flipY};
    if (!_quad || !(key == _quadKey)) {
        if (!_quad) {
            _quad = std::make_shared<Mesh>();
            _quad->SetName("Sprite");
        }
        const Bounds b = localBounds();
        const Vector3 lo = b.min(), hi = b.max();
        Rect uv = sprite->TextureRect();
        float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
        // Flipping swaps texture coordinates and leaves the corners alone, so the bounds and
        // triangle winding stay the same and the image mirrors within its quad.
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
        _quad->SetVertices({{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
        _quad->SetUVs({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
        _quad->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        _quad->SetTriangles({0, 1, 2, 0, 2, 3});
        _quadKey = key;
    }
    data.mesh = _quad.get();
    data.texture = sprite->texture.get();
    data.tint = color;
    return data;
}

} // namespace engine
