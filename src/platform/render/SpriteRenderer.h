#pragma once
// Draws a sprite as a flat quad on the object's XY plane, tinted by a colour.

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    Bounds localBounds() const override;
};

} // namespace engine
