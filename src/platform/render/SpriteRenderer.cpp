/*
 * Works out the flat local box of a sprite's quad from the sprite's world size and pivot.
 */
#include "platform/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    const Vector2 size = sprite->WorldSize();
    // A pivot of (0, 0) on a 2 x 1 sprite puts the centre at (1, 0.5); a pivot of (0.5, 0.5) puts
    // it at the origin.
    const Vector2 centre = (Vector2(0.5f) - sprite->pivot) * size;
    return {{centre.x, centre.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
}

} // namespace engine
