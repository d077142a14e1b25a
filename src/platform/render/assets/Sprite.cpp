/*
 * Builds sprites and converts their pixel rectangle into world units, texture coordinates or a
 * pixel size, with fallbacks for an empty rectangle or a missing texture.
 */
#include "platform/render/assets/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture && (rect.width <= 0 || rect.height <= 0))
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Must come before the move below, which leaves the pointer empty.
    if (texture) sprite->SetName(texture->GetName());
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Vector2 Sprite::WorldSize() const {
    if (pixelsPerUnit <= 0) return {0, 0};
    // 200x100 pixels at 100 per unit make 2x1.
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

Rect Sprite::TextureRect() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Position, then size, as fractions of the texture: x 64 and width 128 in a 256-wide texture
    // give 0.25 and 0.5.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Vector2 Sprite::PixelSize() const {
    if (rect.width > 0 && rect.height > 0) return {rect.width, rect.height};
    if (texture) return {float(texture->width()), float(texture->height())};
    return Vector2(0);
}

} // namespace engine
