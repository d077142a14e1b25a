#pragma once
// The UI sees sprites and textures only as opaque shared assets. Their sizes, borders and
// pixels-per-unit come through providers the render layer installs (tests install their own).

#include <functional>
#include <memory>

#include "platform/engine/Math.h"

namespace engine {

class Sprite;
class Texture;

struct SpriteMetrics {
    Vector2 size{0};          // pixels of the sprite's rect
    Vector4 border{0};        // left, bottom, right, top, pixels (for sliced images)
    float pixelsPerUnit = 100;
};

using SpriteMetricsProvider = std::function<SpriteMetrics(const Sprite&)>;
using TextureSizeProvider = std::function<Vector2(const Texture&)>;

void SetSpriteMetricsProvider(SpriteMetricsProvider provider);
void SetTextureSizeProvider(TextureSizeProvider provider);
// Zero metrics when there is no sprite or no provider.
SpriteMetrics GetSpriteMetrics(const std::shared_ptr<Sprite>& sprite);
Vector2 GetTextureSize(const std::shared_ptr<Texture>& texture);

} // namespace engine
