#pragma once
// Draws a sprite as a flat quad on the object's XY plane, tinted by a colour.

#include <memory>

#include "platform/render/assets/Mesh.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/render/assets/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    Bounds localBounds() const override;
    // A quad of the sprite's size around its pivot, remade when the sprite or the flips change.
    RendererDrawData DrawData() const override;

private:
    struct QuadKey {
        const Sprite* sprite = nullptr;
        Rect rect;
        Vector2 pivot{0};
        float pixelsPerUnit = 0;
        bool flipX = false, flipY = false;
        bool operator==(const QuadKey&) const = default;
    };
    mutable QuadKey _quadKey;
    mutable std::shared_ptr<Mesh> _quad;
};

} // namespace engine
