/*
 * Reads sizes and slicing data from render assets, with defaults for missing ones.
 */
#include "platform/ui/graphics/SpriteMetrics.h"

#include "platform/render/assets/Sprite.h"
#include "platform/render/assets/Texture2D.h"

namespace engine {

SpriteMetrics GetSpriteMetrics(const std::shared_ptr<Sprite>& sprite) {
    // The default keeps 100 pixels per unit, so only size and border are zero.
    if (!sprite) return {};
    return {sprite->PixelSize(), sprite->border, sprite->pixelsPerUnit};
}

Vector2 GetTextureSize(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return Vector2(0);
    return {float(texture->width()), float(texture->height())};
}

} // namespace engine
