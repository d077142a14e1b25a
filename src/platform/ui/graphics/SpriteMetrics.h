#pragma once
// What the UI reads of a sprite or texture: pixel size, slicing border and pixels per unit,
// straight from the render side's assets.

#include <memory>

#include "platform/engine/basics/Math.h"

namespace engine {

class Sprite;
class Texture2D;

struct SpriteMetrics {
    Vector2 size{0};          // pixels of the sprite's rect
    Vector4 border{0};        // left, bottom, right, top, pixels (for sliced images)
    float pixelsPerUnit = 100;
};

// Zero metrics when there is no sprite.
SpriteMetrics GetSpriteMetrics(const std::shared_ptr<Sprite>& sprite);
// Zero when there is no texture.
Vector2 GetTextureSize(const std::shared_ptr<Texture2D>& texture);

} // namespace engine
